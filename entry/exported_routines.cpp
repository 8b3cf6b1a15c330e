// DBSync, Ex_F_BoletimAbate and LibExit, and the server-clock check of a modal opening.
#include "entry/exported_routines.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "bulletin/u_boletim_abate.h"
#include "entry/life_cycle.h"
#include "platform/db/connection.h"
#include "platform/db/text.h"
#include "platform/ui/clock.h"
#include "platform/ui/message_box.h"
#include "session/u_datamodule_library.h"
#include "session/u_zelna.h"

namespace {

// Three hours (0.125 day): a larger difference between the server's clock and the
// workstation's refuses a modal opening.
constexpr long long kClockToleranceSeconds = 3LL * 60 * 60;

// A clock reading in whole seconds. The server's clock gives whole seconds; the workstation's
// milliseconds are cut, so that both are compared at one precision. The reading is rounded to
// the millisecond first, which a day count holds exactly enough.
long long wholeSeconds(double dayCount) {
    return std::llround(dayCount * 86400000.0) / 1000;
}

void checkStarted() {
    if (!moduleObjectsCreated())
        throw std::runtime_error(
            "libboletimabate: the module was not started (the host must create its QApplication "
            "before loading the library)");
}

// "LANGUAGE" as an integer; 1 when missing or not an integer.
int language(const db::TStrings& params) {
    const std::string text = db::trim(params.Values("LANGUAGE"));
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return text.empty() || error != std::errc() || stop != end ? 1 : number;
}

void ExibeForm(std::unique_ptr<ui::TForm> window, bool Modal) {
    const long long server = wholeSeconds(DataHoraServidor());
    const long long local = wholeSeconds(ui::workstationNow());
    if (!Modal) {
        // Closing it hides it: the host's loop goes on, and LibExit frees it.
        window->setAttribute(Qt::WA_QuitOnClose, false);
        ui::TForm* shown = window.release();
        keepOpenWindow(shown);
        shown->Show();
        return;
    }
    if (server - kClockToleranceSeconds > local || server + kClockToleranceSeconds < local)
        ui::showMessage("Data/hora do servidor é muito diferente do computador local.",
                        ui::MessageType::Warning, {ui::mrOk});
    else
        window->ShowModal();
}

}  // namespace

extern "C" {

void DBSync(void*, void* databaseHandle, void*) {
    checkStarted();
    auto* handle = static_cast<db::Connection*>(databaseHandle);
    installErrorWindow();
    db::TDatabase& database = DataModule_Library->Database1;
    database.Close();
    database.SetHandle(handle);
    std::string parametros;
    SincronizaSessao(parametros);
    database.SetHandle(nullptr);
    database.Params.SetText(parametros);
    database.SetHandle(handle);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(language(database.Params));
}

void Ex_F_BoletimAbate(void*, bool Modal) {
    checkStarted();
    // The window becomes F_BoletimAbate; freeing it clears the reference.
    ExibeForm(std::make_unique<TF_BoletimAbate>(), Modal);
}

void LibExit() {
    freeModuleObjects();
}
}
