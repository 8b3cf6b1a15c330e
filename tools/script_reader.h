// Splits a script into what the shell runs: a statement ends with ";" at the end of a line; a
// block (BEGIN or DECLARE first) ends with a line holding only "/".
#pragma once

#include <istream>
#include <optional>
#include <string>

namespace shell {

struct ScriptUnit {
    std::string text;
    int line;  // where the unit starts
};

class ScriptReader {
  public:
    explicit ScriptReader(std::istream& in) : in_(in) {}
    std::optional<ScriptUnit> next();

  private:
    std::istream& in_;
    int line_ = 0;
};

}  // namespace shell
