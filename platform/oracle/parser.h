// Parses Oracle statement text (a statement, a block or only comments) into its parsed form.
#pragma once

#include <string>

#include "platform/oracle/ast.h"
#include "platform/oracle/server.h"

namespace ora {

// How deep a statement nests (expressions, queries, blocks in blocks): past it, ORA-03095.
inline constexpr int kMaximumNesting = 255;
Error nestingTooDeep();

// Raises ora::Error with Oracle's code for text it cannot parse (ORA-00900, ORA-00933, ...). A
// block's text is no statement: its statements are parsed one by one.
Statement parseStatement(const std::string& sql);
// A statement of a block as the block's text holds it between two ";": a procedure call, DML,
// COMMIT, ROLLBACK or NULL; or the END that closes the block, as a statement of type Empty. Its
// PL/SQL errors name their place counted from `firstLine` and `firstColumn`, where `sql` begins in
// the block's text.
Statement parseBlockStatement(const std::string& sql, int firstLine = 1, int firstColumn = 1);
// A block that does not compile, at `place` of its text ("line 3, column 5"): ORA-06550, the
// failure's own text on the line after, as PL/SQL reports it.
Error blockCompileError(const std::string& place, const std::string& failure);

}  // namespace ora
