// What the shell does to an installation before it runs anything on it: the place where server
// packages register their routines.
#pragma once

#include "platform/oracle/server.h"

namespace shell {

void prepareInstallation(ora::Installation& installation);

}  // namespace shell
