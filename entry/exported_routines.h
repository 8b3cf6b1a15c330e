// The routines the module exports by name, with C linkage, and their types for a host that binds
// them at run time. The host's duties, in order: load the library; write the session rows
// (NAME "*BDE*" + parameter, C_VALUE, N_VALUE); call DBSync with the handle of its open
// connection before any window; call Ex_F_BoletimAbate as often as needed (one window without
// modality at a time); call LibExit before unloading, and nothing of the module after it. Closed
// after LibExit, the library leaves the process; a later load starts it afresh.
#pragma once

// The library's other symbols are hidden: only these three are seen from outside.
#if defined(__GNUC__)
#define ZELNA_EXPORTED __attribute__((visibility("default")))
#else
#define ZELNA_EXPORTED
#endif

extern "C" {

// Adopts the host's connection (a db::Connection* of the data-access layer) and its session
// parameters, installs the error window as exception handler and selects the language. The
// first and third arguments are ignored. Failures reach the host.
ZELNA_EXPORTED void DBSync(void* application, void* databaseHandle, void* reserved);

// Opens a new slaughter bulletin window: modally after the server-clock check, or without
// modality. The first argument is ignored.
ZELNA_EXPORTED void Ex_F_BoletimAbate(void* owner, bool Modal);

// Frees the windows and the data module created at load, and any bulletin window still open.
ZELNA_EXPORTED void LibExit();
}

using DBSyncRoutine = void (*)(void*, void*, void*);
using Ex_F_BoletimAbateRoutine = void (*)(void*, bool);
using LibExitRoutine = void (*)();
