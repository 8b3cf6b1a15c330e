// The main road walked headless by the test robot, the way a user walks it: the host hands over
// its session, opens the bulletin window modally, generates the latest slaughter day that has no
// bulletin yet, opens the detail dialog and saves it, and prints the bulletin and the ICMS credit
// statement, each to a PDF file of the road's folder. Each step is told on standard output. The
// road stops at the first error window, at a button the user may not click and, before anything
// is generated, at a folder it cannot write into.
#pragma once

#include "host/host_session.h"
#include "host/module_library.h"
#include "host/options.h"

// Walks the road after the session was handed over with that many parameters. Returns the
// process's exit code: 0 when every step was walked and both files were written; a stop throws
// std::runtime_error with what stopped it.
int walkRoad(ModuleLibrary& module, HostSession& session, const HostOptions& options,
             int parametersRead);
