// zelna-host: the host application of the slaughter bulletin module. It opens its own session on
// an installation, loads the module library at run time, hands over its connection and session
// parameters (DBSync), opens the bulletin window (Ex_F_BoletimAbate) and calls LibExit before it
// unloads the library. The help and the headless run show no window: they need no display.
#include <QApplication>
#include <QStringList>

#include "host/host_run.h"
#include "host/options.h"

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const HostMode mode = hostModeOf(arguments);
    if (mode == HostMode::Help ||
        (mode == HostMode::Headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (mode == HostMode::Help) {
        printHostHelp(application);
        return 0;
    }
    return runHost(application, application.arguments());
}
