// The host's run.
#include "host/host_run.h"

#include <QTimer>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "host/headless_run.h"
#include "host/host_session.h"
#include "host/host_window.h"
#include "host/module_library.h"
#include "host/options.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/message_box.h"

namespace {

// Hands the session over inside the host's transaction: the rows are never seen by another
// session, and the module's deletion of them commits with it. Returns how many rows the module
// read and deleted: those the session saw when it called DBSync.
int synchronise(ModuleLibrary& module, HostSession& session, const HostOptions& options) {
    db::TDatabase& database = session.database;
    database.StartTransaction();
    const ScopeFailure rollback([&database] { database.Rollback(); });
    session.writeSessionRows(options);
    const int rows = session.sessionRowCount();
    module.DBSync(nullptr, database.Handle(), nullptr);
    if (session.sessionRowCount() != 0)
        throw std::runtime_error("the module left session rows behind");
    database.Commit();
    return rows;
}

int run(QApplication& application, const HostOptions& options) {
    HostSession session(options);
    ModuleLibrary module(options.moduleFile);
    const ScopeExit exitFirst([&module] { module.LibExit(); });
    const int parametersRead = synchronise(module, session, options);
    if (!options.headlessFolder.isEmpty())
        return runHeadless(module, session, options, parametersRead);

    application.setQuitOnLastWindowClosed(true);
    HostWindow window(module, options.modal, options.dataDirectory);
    window.show();
    QTimer::singleShot(0, &window, &HostWindow::openBulletin);
    return application.exec();
}

}  // namespace

int runHost(QApplication& application, const QStringList& arguments) {
    try {
        return run(application, parseHostOptions(arguments));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zelna-host: %s\n", error.what());
        if (readCommandLine(arguments).mode == HostMode::Windows)
            ui::showMessage(QString::fromUtf8(error.what()), ui::MessageType::Error, {ui::mrOk},
                            "zelna-host");
        return 1;
    }
}
