// The Oracle dialect the module's statements rely on, as one script of cases run in order on one
// session of the test installation: each statement with its binds and its exact result (as
// `render` gives it) or ORA error.
#pragma once

#include <span>

#include "platform/oracle/server.h"

namespace ora::testing {

struct DialectCase {
    const char* sql;
    Binds binds;
    const char* expected;
};

std::span<const DialectCase> dialectCases();

}  // namespace ora::testing
