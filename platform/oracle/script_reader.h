// Splits a script into the statements and anonymous blocks it holds, with the lexer, so that a ";"
// or "/" inside a literal, a quoted name or a comment ends nothing: a statement ends with ";", a
// block (BEGIN or DECLARE first) with a line holding only "/", which also ends a statement.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/oracle/lexer.h"

namespace ora {

struct ScriptUnit {
    std::string text;  // without the ";" or "/" that ends it
    int line;          // where the unit starts
};

class ScriptReader {
  public:
    explicit ScriptReader(std::istream& in) : in_(in) {}

    // The next unit; nullopt at the end of the script. A unit left open at the end (an unclosed
    // literal or comment, a block without its "/") is handed out as it stands, for the engine to
    // refuse.
    std::optional<ScriptUnit> next();

  private:
    bool readLine();  // appends lines to the pending text; false when none was left
    int lineAt(std::size_t offset) const;
    // Where the unit that the tokens of the pending text begin ends, and where the next begins.
    std::optional<std::pair<std::size_t, std::size_t>> unitEnd(
        const std::vector<Token>& tokens) const;
    ScriptUnit take(std::size_t begin, std::size_t end, std::size_t resume);

    std::istream& in_;
    std::string pending_;  // read, not yet handed out
    int pendingLine_ = 1;  // the line where pending_ starts
};

}  // namespace ora
