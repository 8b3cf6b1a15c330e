// The module application: the one place where exceptions raised by event handlers end up (a
// replaceable handler, the error window once the session is synchronised), and the pumping of
// pending messages. Every handler run from Qt's event loop goes through guarded().
#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>

namespace ui {

class Application {
  public:
    using ExceptionHandler = std::function<void(QObject* sender, const std::exception& error)>;

    static Application& instance();

    // An empty handler restores the default one: an error message box with the message.
    void setOnException(ExceptionHandler handler);
    const ExceptionHandler& onException() const { return onException_; }
    bool hasOwnExceptionHandler() const { return static_cast<bool>(onException_); }

    // Hands an exception to the handler (a silent abort goes nowhere); never throws (a failing
    // handler is reported on stderr).
    void handleException(QObject* sender, const std::exception_ptr& error) noexcept;

    // Lets Qt deliver the events waiting in the queue.
    void processMessages();

  private:
    Application() = default;
    ExceptionHandler onException_;
};

// Runs a handler the way the event loop must: whatever it throws goes to the module application.
template <class Handler>
void guarded(QObject* sender, Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
        Application::instance().handleException(sender, std::current_exception());
    }
}

}  // namespace ui
