// Pop-up menus and menu items.
#include "platform/ui/menu.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

TMenuItem::TMenuItem(TPopupMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& keys)
    : QAction(caption, menu) {
    setObjectName(name);
    setShortcut(keys);
    // Shown in the menu; the window dispatches it (so a control's menu wins over the window's).
    setShortcutContext(Qt::WidgetShortcut);
    menu->addAction(this);
    connect(this, &QAction::triggered, this, [this] { guarded(this, [this] { Click(); }); });
    registerComponent(this);
}

void TMenuItem::Click() {
    if (isEnabled() && OnClick)
        OnClick(this);
}

TPopupMenu::TPopupMenu(QWidget* parent, const QString& name) : QMenu(parent) {
    setObjectName(name);
    registerComponent(this);
}

TMenuItem* TPopupMenu::addItem(const QString& name, const QString& caption,
                               const QKeySequence& keys) {
    return new TMenuItem(this, name, caption, keys);
}

TMenuItem* TPopupMenu::addSeparatorItem(const QString& name) {
    auto* item = new TMenuItem(this, name, "-");
    item->setSeparator(true);
    return item;
}

QList<TMenuItem*> TPopupMenu::items() const {
    QList<TMenuItem*> result;
    for (QAction* action : actions())
        if (auto* item = qobject_cast<TMenuItem*>(action))
            result << item;
    return result;
}

TMenuItem* TPopupMenu::itemForShortcut(const QKeySequence& keys) const {
    if (keys.isEmpty())
        return nullptr;
    for (TMenuItem* item : items())
        if (!item->isSeparator() && item->isEnabled() && item->isVisible() &&
            item->shortcut() == keys)
            return item;
    return nullptr;
}

}  // namespace ui
