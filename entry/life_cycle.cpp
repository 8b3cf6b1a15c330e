// Creation and freeing of the module's objects.
#include "entry/life_cycle.h"

#include <QApplication>
#include <QPointer>
#include <cstdio>
#include <optional>
#include <vector>

#include "entry/u_erro.h"
#include "forms/c_pesquisa_global.h"
#include "forms/c_pesquisa_global2.h"
#include "forms/c_pesquisa_global5.h"
#include "platform/ui/application.h"
#include "session/module_format_settings.h"
#include "session/u_datamodule_library.h"

namespace {

std::vector<QPointer<ui::TForm>>& openWindows() {
    static std::vector<QPointer<ui::TForm>> windows;
    return windows;
}

// The host's exception handler while the error window is in its place.
std::optional<ui::Application::ExceptionHandler>& hostsExceptionHandler() {
    static std::optional<ui::Application::ExceptionHandler> handler;
    return handler;
}

template <class T>
void release(T*& reference) {
    T* object = reference;
    reference = nullptr;
    delete object;
}

// The application that owns the windows ends before LibExit: they go while it is still whole,
// and with them the error window from the place of the host's exception handler, which would
// otherwise outlive the library.
void freeModuleObjectsAtApplicationEnd() {
    if (!moduleObjectsCreated())
        return;
    std::fputs(
        "libboletimabate: the application ended before LibExit; the module's objects are "
        "freed now\n",
        stderr);
    freeModuleObjects();
}

}  // namespace

void createModuleObjects() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        std::fputs("libboletimabate: loaded without a QApplication; the module is not started\n",
                   stderr);
        return;
    }
    F_PesquisaGlobal = new TF_PesquisaGlobal();
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2();
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
    F_Erro = new TF_Erro();
    DataModule_Library = new TDataModule_Library();
    moduleFormatSettings().ShortDateFormat = "dd/mm/yyyy";
    qAddPostRoutine(freeModuleObjectsAtApplicationEnd);
}

bool moduleObjectsCreated() {
    return DataModule_Library != nullptr;
}

void keepOpenWindow(ui::TForm* window) {
    std::erase_if(openWindows(), [](const QPointer<ui::TForm>& kept) { return kept.isNull(); });
    openWindows().emplace_back(window);
}

void installErrorWindow() {
    ui::Application& application = ui::Application::instance();
    if (!hostsExceptionHandler())
        hostsExceptionHandler() = application.onException();
    application.setOnException(
        [](QObject* sender, const std::exception& error) { F_Erro->Translate(sender, error); });
}

void freeModuleObjects() {
    for (QPointer<ui::TForm>& window : openWindows())
        delete window.data();
    openWindows().clear();
    if (hostsExceptionHandler()) {
        ui::Application::instance().setOnException(std::move(*hostsExceptionHandler()));
        hostsExceptionHandler().reset();
    }
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_Erro);
    release(DataModule_Library);
}

void freeModuleObjectsLeftAtUnload() {
    qRemovePostRoutine(freeModuleObjectsAtApplicationEnd);
    if (!moduleObjectsCreated())
        return;
    std::fputs("libboletimabate: unloaded without LibExit; the module's objects are freed now\n",
               stderr);
    freeModuleObjects();
}
