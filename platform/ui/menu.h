// Pop-up menus and their items. An item carries a caption with its mnemonic and a shortcut; the
// window dispatches the shortcut to the enabled, visible item while it has the keyboard.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <functional>

namespace ui {

class TPopupMenu;

class TMenuItem : public QAction {
    Q_OBJECT
  public:
    TMenuItem(TPopupMenu* menu, const QString& name, const QString& caption,
              const QKeySequence& shortcut = {});

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    std::function<void(QObject* sender)> OnClick;
    // Runs OnClick when the item is enabled; exceptions propagate.
    void Click();
};

class TPopupMenu : public QMenu {
    Q_OBJECT
  public:
    TPopupMenu(QWidget* parent, const QString& name);

    TMenuItem* addItem(const QString& name, const QString& caption,
                       const QKeySequence& shortcut = {});
    TMenuItem* addSeparatorItem(const QString& name);

    QList<TMenuItem*> items() const;
    // The enabled, visible item with that shortcut, if any.
    TMenuItem* itemForShortcut(const QKeySequence& keys) const;
};

}  // namespace ui
