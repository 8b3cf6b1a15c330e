// Prints a statement's result: as aligned text for people (dd/mm/yyyy dates, "," decimals), or
// as CSV with a header row (ISO dates, "." decimals).
#pragma once

#include <ostream>

#include "platform/oracle/server.h"

namespace shell {

void printAligned(ora::Cursor& cursor, std::ostream& out);
void printCsv(ora::Cursor& cursor, std::ostream& out);

}  // namespace shell
