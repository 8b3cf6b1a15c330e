// The main road walked headless by the test robot, the way a user walks it: the host hands over
// its session, opens the bulletin window modally, generates the latest slaughter day that has no
// bulletin yet, opens the detail dialog and saves it, and prints the bulletin and the ICMS credit
// statement, each to a PDF file of the road's folder. Each step is told on standard output.
#pragma once

#include "host/host_session.h"
#include "host/module_library.h"
#include "host/options.h"

// Returns the process's exit code: 0 when every step was walked and both files were written.
int walkRoad(ModuleLibrary& module, HostSession& session, const HostOptions& options);
