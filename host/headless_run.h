// The headless run: the test robot does the module's main job the way a user does it. The host
// hands over its session, opens the bulletin window modally, generates the latest slaughter day
// that has no bulletin yet, with the slaughter type of its orders, opens the detail dialog and
// saves it, and prints the bulletin and the ICMS credit statement, each to a PDF file of the
// run's folder. A day that a run generated and then did not print, stopped or killed in between,
// is finished first, in the place of a new one: its detail dialog saved and both prints made. The
// record of that day goes as soon as both prints are whole under their names.
// Each step is told on standard output. The run stops at the first error window and at a button
// the user may not click; before anything is generated, at a folder it cannot write into, a file
// name taken by a folder there and a user who may generate a bulletin but not save it, so that no
// day is left half done by a refusal.
#pragma once

#include "host/host_session.h"
#include "host/module_library.h"
#include "host/options.h"

// Runs headless after the session was handed over with that many parameters. Returns the
// process's exit code: 0 when every step was done and both files were written; a stop throws
// std::runtime_error with what stopped it.
int runHeadless(ModuleLibrary& module, HostSession& session, const HostOptions& options,
                int parametersRead);
