// Windows: events, modal runs, closing, the active control and its enter/exit protocol, and the
// routing of typed keys (pop-up menu shortcuts first, then the window's key preview).
#include "platform/ui/form.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <stdexcept>

#include "platform/ui/application.h"
#include "platform/ui/control.h"
#include "platform/ui/menu.h"

namespace ui {
namespace {

std::deque<std::function<void(TForm&)>>& modalActions() {
    static std::deque<std::function<void(TForm&)>> actions;
    return actions;
}

// The character a key press types, as the key-press handlers see it; 0 for keys that type none.
int typedCharacter(const QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return '\r';
    if (event->key() == Qt::Key_Escape)
        return 27;
    const QString text = event->text();
    if (text.isEmpty() || text[0] == '\t')
        return 0;
    return text[0].unicode();
}

// Sees every key press and focus change of the application before the controls do.
class KeyRouter : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            return keyPressed(watched, event);
        // Focus given back on window activation is no move between controls.
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
            auto* widget = qobject_cast<QWidget*>(watched);
            TForm* form = widget ? TForm::formOf(widget) : nullptr;
            if (form && widget != form && form->isVisible())
                form->controlFocused(widget);
        }
        return false;
    }

  private:
    static bool keyPressed(QObject* watched, QEvent* event) {
        auto* widget = qobject_cast<QWidget*>(watched);
        TForm* form = widget ? TForm::formOf(widget) : nullptr;
        if (!form)
            return false;
        QWidget* focus = form->focusWidget();
        if (focus ? widget != focus : widget != form)
            return false;  // once per key press
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Shift:
            case Qt::Key_Control:
            case Qt::Key_Alt:
            case Qt::Key_Meta:
                return false;
            default:
                break;
        }
        if (form->dispatchShortcut(widget, QKeySequence(key->keyCombination())))
            return true;
        if (!form->keyPreview || !form->OnKeyPress)
            return false;
        int typed = typedCharacter(key);
        if (typed == 0)
            return false;
        guarded(form, [&] { form->OnKeyPress(widget, typed); });
        return typed == 0;
    }
};

// The router belongs to the running application: it goes with it, and the next application gets
// a router of its own.
void installKeyRouter() {
    static QPointer<KeyRouter> router;
    if (router)
        return;
    router = new KeyRouter;
    router->setParent(qApp);
    qApp->installEventFilter(router);
}

}  // namespace

TForm::TForm(QWidget* parent, const QString& name) : QDialog(parent) {
    setObjectName(name);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    installKeyRouter();
}

TForm::~TForm() = default;

void TForm::queueModalAction(std::function<void(TForm&)> action) {
    modalActions().push_back(std::move(action));
}

TForm* TForm::formOf(const QObject* object) {
    for (const QObject* o = object; o; o = o->parent()) {
        if (auto* widget = qobject_cast<const QWidget*>(o))
            return qobject_cast<TForm*>(const_cast<QWidget*>(widget)->window());
    }
    return nullptr;
}

ModalResult TForm::ShowModal() {
    if (isVisible())
        throw std::logic_error("Cannot make a visible window modal");
    modalResult_ = mrNone;
    if (OnShow)
        OnShow(this);
    showRan_ = true;
    if (!modalActions().empty()) {
        auto action = std::move(modalActions().front());
        modalActions().pop_front();
        QTimer::singleShot(0, this, [this, action] { action(*this); });
    }
    QPointer<TForm> self(this);
    modalRun_ = true;
    setModal(true);
    exec();
    if (!self)
        return mrCancel;
    modalRun_ = false;
    setModal(false);
    return modalResult_;
}

void TForm::Show() {
    if (OnShow && !isVisible()) {
        OnShow(this);
        showRan_ = true;
    }
    show();
    raise();
}

void TForm::Close() {
    CloseAction action = CloseAction::Hide;
    if (OnClose)
        OnClose(this, action);
    if (action == CloseAction::None) {
        if (modalRun_)
            modalResult_ = mrNone;
        return;
    }
    if (action == CloseAction::Minimize) {
        showMinimized();
        return;
    }
    if (modalRun_) {
        endModalRun(modalResult_ == mrNone ? mrCancel : modalResult_);
    } else {
        closing_ = true;
        hide();
        closing_ = false;
    }
    if (action == CloseAction::Free)
        deleteLater();
}

void TForm::endModalRun(ModalResult result) {
    modalResult_ = result;
    closing_ = true;
    done(result);
    closing_ = false;
}

void TForm::setModalResult(ModalResult result) {
    modalResult_ = result;
    if (modalRun_ && result != mrNone)
        Close();
}

QWidget* TForm::activeControl() const {
    return current_ ? current_.data() : focusWidget();
}

Control* TForm::controlOf(QWidget* widget) const {
    return dynamic_cast<Control*>(widget);
}

void TForm::enter(QWidget* control) {
    Control* c = controlOf(control);
    if (!c || c->entered_)
        return;
    c->entered_ = true;
    c->focusEntered();
    if (c->OnEnter)
        c->OnEnter(control);
}

void TForm::leave(QWidget* control) {
    Control* c = controlOf(control);
    if (!c || !c->entered_)
        return;
    c->updateRecord();
    c->entered_ = false;
    c->focusLeft();
    if (c->OnExit)
        c->OnExit(control);
}

// The outermost of the layer's controls around widget (the widget itself when none): the parts
// of a compound control count as the control.
static QWidget* controlAround(QWidget* widget, const QWidget* window) {
    QWidget* result = widget;
    for (QWidget* w = widget; w && w != window; w = w->parentWidget())
        if (dynamic_cast<Control*>(w))
            result = w;
    return result;
}

void TForm::setActiveControl(QWidget* control) {
    QWidget* target = control ? controlAround(control, this) : nullptr;
    if (current_ && current_ != target)
        leave(current_);
    current_ = target;
    if (target) {
        target->setFocus(Qt::OtherFocusReason);
        enter(target);
    } else if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
}

void TForm::controlFocused(QWidget* widget) {
    QWidget* target = controlAround(widget, this);
    if (current_ == target)
        return;
    QPointer<QWidget> previous = current_;
    bool refused = false;
    guarded(this, [&] {
        if (previous) {
            try {
                leave(previous);
            } catch (...) {
                refused = true;
                throw;
            }
        }
    });
    if (refused) {
        QTimer::singleShot(0, previous, [previous] {
            if (previous)
                previous->setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    current_ = target;
    guarded(this, [&] { enter(target); });
}

bool TForm::canFocus(const QWidget* control) const {
    if (!control || control->focusPolicy() == Qt::NoFocus)
        return false;
    for (const QWidget* w = control; w && w != this; w = w->parentWidget())
        if (w->isHidden() || !w->isEnabled())
            return false;
    return control->window() == this;
}

bool TForm::selectNextControl() {
    QWidget* start = activeControl() ? activeControl() : this;
    QWidget* w = start;
    for (;;) {
        w = w->nextInFocusChain();
        if (!w || w == start)
            return false;
        if (w == this || w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (controlAround(w, this) != w || !canFocus(w))
            continue;
        setActiveControl(w);
        return true;
    }
}

void TForm::addComponent(QObject* component) {
    components_.emplace_back(component);
}

QObject* TForm::findComponent(const QString& name) const {
    for (const auto& component : components_)
        if (component && component->objectName() == name)
            return component;
    return findChild<QObject*>(name);
}

bool TForm::dispatchShortcut(QWidget* focus, const QKeySequence& keys) {
    auto tryMenu = [&](TPopupMenu* menu) {
        TMenuItem* item = menu ? menu->itemForShortcut(keys) : nullptr;
        if (!item)
            return false;
        guarded(item, [item] { item->Click(); });
        return true;
    };
    for (QWidget* w = focus; w && w != this; w = w->parentWidget())
        if (tryMenu(popupMenuOf(w)))
            return true;
    return tryMenu(popupMenu_);
}

void TForm::activate() {
    if (active_)
        return;
    active_ = true;
    if (OnActivate)
        guarded(this, [this] { OnActivate(this); });
}

void TForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (!showRan_ && OnShow)
        guarded(this, [this] { OnShow(this); });
    showRan_ = false;
    activate();
}

void TForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    active_ = false;
    // The next showing enters its first control afresh; hiding runs no exit event.
    if (Control* c = controlOf(current_); c && c->entered_) {
        c->entered_ = false;
        c->focusLeft();
    }
    current_ = nullptr;
}

void TForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isVisible()) {
        if (isActiveWindow())
            activate();
        else if (QApplication::activeWindow())
            active_ = false;
    }
}

void TForm::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    event->ignore();
    guarded(this, [this] { Close(); });
}

void TForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Not the dialog's: Escape does not reject a window and Enter presses no default
            // button; the window's own key handling decides.
            QWidget::keyPressEvent(event);  // NOLINT(bugprone-parent-virtual-call)
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void TForm::contextMenuEvent(QContextMenuEvent* event) {
    if (popupMenu_)
        popupMenu_->popup(event->globalPos());
}

void TForm::accept() {
    guarded(this, [this] { modalRun_ ? setModalResult(mrOk) : Close(); });
}

void TForm::reject() {
    guarded(this, [this] { modalRun_ ? setModalResult(mrCancel) : Close(); });
}

void registerComponent(QObject* component) {
    for (QObject* o = component->parent(); o; o = o->parent()) {
        if (auto* form = qobject_cast<TForm*>(o)) {
            form->addComponent(component);
            return;
        }
    }
}

TPopupMenu* popupMenuOf(const QWidget* widget) {
    return qobject_cast<TPopupMenu*>(widget->property("ui_popupMenu").value<QObject*>());
}

void attachPopupMenu(QWidget* widget, TPopupMenu* menu) {
    widget->setProperty("ui_popupMenu", QVariant::fromValue<QObject*>(menu));
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                     [widget, menu](const QPoint& at) { menu->popup(widget->mapToGlobal(at)); });
}

}  // namespace ui
