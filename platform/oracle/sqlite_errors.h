// SQLite's failure texts turned into Oracle's errors, with the names of the statement's
// constraints looked up in the engine's catalogue.
#pragma once

#include <functional>
#include <string>

#include "platform/oracle/server.h"

namespace ora {

struct ErrorContext {
    std::string table;  // the table the statement writes, if any ("ZELNA_PEC.T")
    bool deleting = false;
    std::function<std::string(const std::string&)> uniqueConstraintName;  // from "T.C, T.D"
    std::function<std::string(const std::string&)> qualifiedConstraint;   // "CK_X" to "ZELNA.CK_X"
    std::function<std::string()> foreignKeyName;
};

Error sqliteError(const std::string& text, const ErrorContext& context);

}  // namespace ora
