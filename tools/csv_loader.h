// Loads the rows of a CSV file (a header row naming the columns, then one row a line) into a
// table, all in one transaction: a bad value stops the load and nothing of it stays.
#pragma once

#include <string>

#include "platform/oracle/server.h"

namespace shell {

// Returns the number of rows loaded; raises ora::Error, its text prefixed with the file and line.
long long loadCsv(ora::Session& session, const std::string& table, const std::string& path);

}  // namespace shell
