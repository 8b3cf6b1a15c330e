// The module application's exception handling and message pump.
#include "platform/ui/application.h"

#include <QCoreApplication>
#include <cstdio>
#include <stdexcept>

#include "platform/db/errors.h"
#include "platform/ui/message_box.h"

namespace ui {

Application& Application::instance() {
    static Application application;
    return application;
}

void Application::setOnException(ExceptionHandler handler) {
    onException_ = std::move(handler);
}

void Application::handleException(QObject* sender, const std::exception_ptr& error) noexcept {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const db::EAbort&) {
            // an abandoned operation shows nothing
        } catch (const std::exception& e) {
            if (onException_)
                onException_(sender, e);
            else
                showMessage(QString::fromStdString(e.what()), MessageType::Error, {mrOk});
        } catch (...) {
            const std::runtime_error unknown("Unknown error");
            if (onException_)
                onException_(sender, unknown);
            else
                showMessage(QString::fromUtf8(unknown.what()), MessageType::Error, {mrOk});
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "exception handler failed: %s\n", failure.what());
    } catch (...) {
        std::fprintf(stderr, "exception handler failed\n");
    }
}

void Application::processMessages() {
    QCoreApplication::processEvents();
}

}  // namespace ui
