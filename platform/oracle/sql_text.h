// Pieces of the SQLite text that the writer makes: literals, dotted names, argument lists, calls
// within the storage engine's bound on a call's arguments, and whole days in the engine's own
// operators.
#pragma once

#include <string>
#include <vector>

#include "platform/oracle/sql_writer.h"

namespace ora {

// The text between two `quote` characters, each one inside doubled.
std::string quoted(const std::string& text, char quote);
inline std::string literal(const std::string& text) {  // 'it''s'
    return quoted(text, '\'');
}

// The parts with `separator` between them: joined({"ZELNA", "PKG", "F"}, '.') is ZELNA.PKG.F.
std::string joined(const std::vector<std::string>& parts, char separator);
std::string joinedSql(const std::vector<Written>& parts);  // a, b, c

// A call of `function` on any number of operands, within the storage engine's bound on a call's
// arguments: each call beyond the first takes the one before as its first operand. With `steps`,
// a call takes first the steps it applies, one before each of its operands after the first.
std::string foldedCall(const std::string& function, const std::vector<std::string>& operands,
                       const std::string* steps = nullptr);

// The mark of the statement's parameter `number` (from 1): ?1, ?2 ...
std::string parameterMark(std::size_t number);

// The whole days of a day count, rounded down, in the storage engine's own operators: a check or
// an index key that the data file keeps so is one the stock tools evaluate too.
std::string wholeDays(const std::string& dayCount);

}  // namespace ora
