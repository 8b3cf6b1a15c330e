// What the window layer's own controls share: entering and leaving events, and handing pending
// input to their field when the focus leaves them. The window runs this protocol itself, so it
// holds also when the platform reports no focus changes (offscreen, inactive windows).
#pragma once

#include <QObject>
#include <functional>

namespace ui {

class Control {
  public:
    virtual ~Control() = default;

    std::function<void(QObject* sender)> OnEnter;
    std::function<void(QObject* sender)> OnExit;

    // Hands the pending input to the bound field; throws when the field refuses it (the focus
    // then stays).
    virtual void updateRecord() {}

  protected:
    // The control became the window's active control, or stopped being it.
    virtual void focusEntered() {}
    virtual void focusLeft() {}

  private:
    friend class TForm;
    bool entered_ = false;
};

}  // namespace ui
