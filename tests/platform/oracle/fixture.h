// A small installation shared by the engine's tests: company, species group and bulletin tables
// as the schemas declare them, a sequence, and server routines of the kinds the module calls.
#pragma once

#include <memory>
#include <string>

#include "platform/oracle/server.h"

namespace ora::testing {

void createSchema(Session& session);
void registerRoutines(Installation& installation);

// The result of a statement as text: "NAME:kind|..." then one line a row; texts quoted, dates as
// yyyy-mm-dd hh:mi:ss, nulls as <null>; or "rows:N" for statements without columns; or the ORA
// text.
std::string render(Session& session, const std::string& sql, const Binds& binds = {});

}  // namespace ora::testing
