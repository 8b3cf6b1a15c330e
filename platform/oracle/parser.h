// Parses Oracle statement text (a statement, a block or only comments) into its parsed form.
#pragma once

#include <string>

#include "platform/oracle/ast.h"

namespace ora {

// Raises ora::Error with Oracle's code for text it cannot parse (ORA-00900, ORA-00933, ...).
Statement parseStatement(const std::string& sql);

}  // namespace ora
