// zelna-host: the host application of the slaughter bulletin module. It opens its own session on
// an installation, loads the module library at run time, hands over its connection and session
// parameters (DBSync), opens the bulletin window (Ex_F_BoletimAbate) and calls LibExit before it
// unloads the library. The command line is read before anything needs a display, and a refusal
// of it is told first. The help and the headless run show no window: they need no display; the
// windows mode without one, or on a platform of Qt's that shows no window, says so and ends with
// an error, where Qt would abort the process or the windows would wait unseen.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "host/host_run.h"
#include "host/options.h"

namespace {

constexpr const char* kNoDisplay =
    "zelna-host: the windows need a display; without one, run it with --headless FOLDER";

// Qt's platforms that show no window.
constexpr const char* kInvisiblePlatforms[] = {"offscreen", "minimal"};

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

// The platform Qt starts: the one the command line names, else the first of those
// QT_QPA_PLATFORM names (a list tried in turn), without its settings; empty when none is named.
QString platformName(const HostCommandLine& commandLine) {
    const QString named = commandLine.platform.isEmpty()
                              ? qEnvironmentVariable("QT_QPA_PLATFORM").section(u';', 0, 0)
                              : commandLine.platform;
    return named.section(u':', 0, 0).trimmed();
}

bool invisible(const QString& platform) {
    for (const char* name : kInvisiblePlatforms)
        if (platform.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool displayNamed(const QString& platform) {
    return !platform.isEmpty() || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const HostCommandLine commandLine = readCommandLine(arguments);
    if (!commandLine.error.isEmpty()) {
        std::fprintf(stderr, "zelna-host: %s\nzelna-host --help lists the options\n",
                     commandLine.error.toLocal8Bit().constData());
        return 1;
    }
    const HostMode mode = commandLine.mode;
    const QString platform = platformName(commandLine);
    if (mode == HostMode::Help || (mode == HostMode::Headless && platform.isEmpty()))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (mode == HostMode::Windows && invisible(platform)) {
        std::fprintf(stderr,
                     "zelna-host: the windows need a platform that shows them, and Qt's platform "
                     "%s shows none; run it with --headless FOLDER\n",
                     platform.toLocal8Bit().constData());
        return 1;
    }
    if (mode == HostMode::Windows && !displayNamed(platform)) {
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
