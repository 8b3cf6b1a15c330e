// What the shell does to an installation before it runs anything on it: the place where server
// packages register their routines, and where one made by an earlier build gets the indexes of
// the schemas it lacks.
#pragma once

#include <memory>

#include "platform/oracle/server.h"

namespace shell {

void prepareInstallation(const std::shared_ptr<ora::Installation>& installation);

}  // namespace shell
