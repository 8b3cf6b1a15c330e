// A window of the module: a dialog whose components are named Qt objects, with the events the
// windows bind (show, activate, close, key press), modal runs with modal results, the active
// control and its enter/exit protocol, Enter-style focus moves in tab order, and the window's
// pop-up menu whose shortcuts work while the window has the keyboard.
#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QPointer>
#include <deque>
#include <functional>
#include <vector>

#include "platform/ui/modal_result.h"

namespace ui {

class Control;
class TPopupMenu;
class TMenuItem;

class TForm : public QDialog {
    Q_OBJECT
  public:
    explicit TForm(QWidget* parent = nullptr, const QString& name = {});
    ~TForm() override;

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // Event handlers bound by the window's code. Handlers run through guarded() when Qt raises
    // the event, and let exceptions through when the window's code raises it (ShowModal, Close).
    std::function<void(QObject* sender)> OnShow;
    std::function<void(QObject* sender)> OnActivate;
    std::function<void(QObject* sender, CloseAction& action)> OnClose;
    // Typed characters ('\r' for Enter) reach this before the control when keyPreview is on;
    // setting key to 0 consumes it.
    std::function<void(QObject* sender, int& key)> OnKeyPress;
    bool keyPreview = false;

    // The window's own pop-up menu; its items' shortcuts work anywhere in the window.
    void setPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

    // Runs OnShow, then the modal loop; returns the modal result. OnShow's failure propagates
    // and the window is not shown.
    ModalResult ShowModal();
    // Runs OnShow and shows the window without modality.
    void Show();
    // Asks OnClose, then hides (ends the modal run with mrCancel unless a result is set).
    void Close();
    bool inModalRun() const { return modalRun_; }
    // Ends the modal run at once, asking nothing (the robot's way out of a window left open).
    void endModalRun(ModalResult result);

    ModalResult modalResult() const { return modalResult_; }
    // Setting a result other than mrNone during a modal run closes the window.
    void setModalResult(ModalResult result);

    // The focused control of the window (kept while the window is not active).
    QWidget* activeControl() const;
    // Moves the focus: the control left hands its input to its field and runs its exit event
    // (a refusal propagates and the focus stays), the control entered runs its enter event.
    // nullptr leaves the focus with the window itself.
    void setActiveControl(QWidget* control);
    // The next control in tab order that can take the focus becomes active; false if none.
    bool selectNextControl();
    // Visible and enabled up to the window, and able to take the focus.
    bool canFocus(const QWidget* control) const;

    // Components in creation order (named children of the window's own making).
    const std::vector<QPointer<QObject>>& components() const { return components_; }
    void addComponent(QObject* component);
    QObject* findComponent(const QString& name) const;

    // Actions the test robot queues for the next modal run; they run inside its loop.
    static void queueModalAction(std::function<void(TForm&)> action);

    // The window that should handle a key typed into widget, and the shortcut dispatch.
    static TForm* formOf(const QObject* object);
    bool dispatchShortcut(QWidget* focus, const QKeySequence& keys);

    // Focus notifications from the platform.
    void controlFocused(QWidget* control);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  public slots:
    void accept() override;
    void reject() override;

  private:
    void enter(QWidget* control);
    void leave(QWidget* control);
    void activate();
    Control* controlOf(QWidget* widget) const;

    std::vector<QPointer<QObject>> components_;
    TPopupMenu* popupMenu_ = nullptr;
    QPointer<QWidget> current_;
    ModalResult modalResult_ = mrNone;
    bool modalRun_ = false;
    bool showRan_ = false;
    bool active_ = false;
    bool closing_ = false;
};

// Registers a new component with the window that (through its parents) owns it.
void registerComponent(QObject* component);

// The pop-up menu attached to a control, if any.
TPopupMenu* popupMenuOf(const QWidget* widget);
void attachPopupMenu(QWidget* widget, TPopupMenu* menu);

}  // namespace ui
