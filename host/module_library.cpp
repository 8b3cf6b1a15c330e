// Loading the module library with the dynamic loader.
#include "host/module_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "platform/base/scope_exit.h"

namespace {

template <class Routine>
Routine resolve(void* handle, const char* name) {
    void* address = dlsym(handle, name);
    if (address == nullptr)
        throw std::runtime_error(std::string("the module exports no ") + name);
    return reinterpret_cast<Routine>(address);
}

}  // namespace

ModuleLibrary::ModuleLibrary(const QString& file) {
    handle_ = dlopen(file.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr)
        throw std::runtime_error("cannot load the module: " + std::string(dlerror()));
    const ScopeFailure closeLibrary([this] { dlclose(handle_); });
    DBSync = resolve<DBSyncRoutine>(handle_, "DBSync");
    Ex_F_BoletimAbate = resolve<Ex_F_BoletimAbateRoutine>(handle_, "Ex_F_BoletimAbate");
    LibExit = resolve<LibExitRoutine>(handle_, "LibExit");
}

ModuleLibrary::~ModuleLibrary() {
    dlclose(handle_);
}
