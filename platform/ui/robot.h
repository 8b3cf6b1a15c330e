// The test robot: drives real windows the way a user does. It finds components by name, clicks,
// types, presses keys, answers the message boxes the windows show, and acts inside a modal
// window while its loop runs. While a robot lives it answers every message box.
#pragma once

#include <QObject>
#include <QString>
#include <deque>
#include <exception>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/ui/message_box.h"

namespace ui {

class TForm;

class Robot {
  public:
    Robot();
    ~Robot();
    Robot(const Robot&) = delete;
    Robot& operator=(const Robot&) = delete;

    // The component of that name and class; throws when there is none.
    template <class T = QObject>
    T* find(const QObject* window, const QString& name) const {
        T* found = qobject_cast<T*>(findObject(window, name));
        if (!found)
            throw std::runtime_error("no component " + name.toStdString());
        return found;
    }

    // Clicks a button or menu item; throws when it is hidden or disabled (a user cannot).
    void click(const QObject* window, const QString& name);
    // Makes the control the window's active control (its exit and enter events run).
    void focus(TForm* window, const QString& name);
    // Focuses the control, selects its contents and types the text key by key.
    void type(TForm* window, const QString& name, const QString& text);
    // Presses a key on the window's active control (the window itself when none).
    void pressKey(TForm* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& text = {});

    // Chooses the item of that text in a combo box, as a user picking it from the list, or in
    // a radio group, as a user clicking it.
    void choose(const QObject* window, const QString& name, const QString& item);
    // Grids: makes a cell current (a click on it), double-clicks it, clicks a column title.
    void chooseInGrid(const QObject* window, const QString& name, int row, int column);
    void doubleClickGrid(const QObject* window, const QString& name, int row, int column);
    void clickTitle(const QObject* window, const QString& name, int column);
    // Clicks into a cell and edits it: types the text, or chooses it from the cell's drop-down.
    void editGridCell(TForm* window, const QString& name, int row, int column, const QString& text);

    // The answer to the next message box; boxes with only OK are answered OK unasked.
    void answerNextMessage(ModalResult answer);
    const std::vector<ShownMessage>& messages() const { return messages_; }
    void clearMessages() { messages_.clear(); }

    // Actions to run inside the next modal window's loop. When they leave it open, the robot
    // ends the run with mrCancel and notes a failure.
    void duringNextModal(std::function<void(TForm& window)> actions);

    // Rethrows the first failure noted inside modal runs or message boxes, and forgets them.
    void check();

  private:
    QObject* findObject(const QObject* window, const QString& name) const;
    ModalResult respond(const ShownMessage& message);

    std::deque<ModalResult> answers_;
    std::vector<ShownMessage> messages_;
    std::vector<std::exception_ptr> failures_;
};

}  // namespace ui
