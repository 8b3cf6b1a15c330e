// The module library loaded at run time by its file name, with its three exported routines. The
// host calls LibExit itself; the library is unloaded when this object goes.
#pragma once

#include <QString>

#include "entry/exported_routines.h"

class ModuleLibrary {
  public:
    // std::runtime_error when the file cannot be loaded or lacks a routine.
    explicit ModuleLibrary(const QString& file);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    DBSyncRoutine DBSync = nullptr;
    Ex_F_BoletimAbateRoutine Ex_F_BoletimAbate = nullptr;
    LibExitRoutine LibExit = nullptr;

  private:
    void* handle_ = nullptr;
};
