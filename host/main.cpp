// zelna-host: the host application of the slaughter bulletin module. It opens its own session on
// an installation, loads the module library at run time, hands over its connection and session
// parameters (DBSync), opens the bulletin window (Ex_F_BoletimAbate) and calls LibExit before it
// unloads the library. The help and the headless run show no window: they need no display; the
// windows mode without one says so and ends with an error, where Qt would abort the process.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "host/host_run.h"
#include "host/options.h"

namespace {

constexpr const char* kNoDisplay =
    "zelna-host: the windows need a display; without one, run it with --headless FOLDER";

QtMessageHandler qtsOwnHandler = nullptr;

// A platform that cannot start (a display that cannot be reached) ends in Qt's fatal message,
// after its warnings have told why: the host tells what it needs instead of aborting.
void platformStartHandler(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (type != QtFatalMsg) {
        qtsOwnHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", kNoDisplay);
    std::_Exit(1);
}

bool displayNamed() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const HostMode mode = hostModeOf(arguments);
    if (mode == HostMode::Help ||
        (mode == HostMode::Headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (mode == HostMode::Windows && !displayNamed()) {
        std::fprintf(stderr, "%s\n", kNoDisplay);
        return 1;
    }
    if (mode == HostMode::Windows)
        qtsOwnHandler = qInstallMessageHandler(platformStartHandler);
    QApplication application(argc, argv);
    if (mode == HostMode::Windows)
        qInstallMessageHandler(qtsOwnHandler);
    if (mode == HostMode::Help) {
        printHostHelp(application);
        return 0;
    }
    return runHost(application, application.arguments());
}
