// Splits a script into the statements and anonymous blocks it holds, with the lexer, so that a ";"
// or "/" inside a literal, a quoted name or a comment ends nothing: a statement ends with ";", a
// block (BEGIN or DECLARE first) with a line holding only "/", which also ends a statement. Each
// part of the script is tokenized once, however long the unit that holds it: a script is read in
// time linear in its length.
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
    bool readLine();                 // appends lines to the pending text; false when none was left
    void scan();                     // tokenizes the text read since the last scan
    bool mayClose() const;           // the text read since the last scan may close the open token
    int lineAt(std::size_t offset);  // offsets asked in increasing order
    // Where the pending unit ends and where the next begins, if its end was read.
    std::optional<std::pair<std::size_t, std::size_t>> unitEnd();
    ScriptUnit take(std::size_t begin, std::size_t end, std::size_t resume);
    void compact();  // drops the text and tokens handed out

    std::istream& in_;
    std::string pending_;  // read; from start_ on not yet handed out
    std::size_t start_ = 0;
    std::vector<Token> tokens_;   // the finished tokens of pending_ before scanned_
    std::size_t firstToken_ = 0;  // the first token not yet handed out
    std::size_t checked_ = 0;     // the tokens of the pending unit before it end nothing
    std::size_t scanned_ = 0;     // where the text not yet tokenized begins
    std::size_t read_ = 0;        // the end of the text at the last scan
    bool open_ = false;           // a literal, quoted name or comment is open at scanned_
    std::size_t lineOffset_ = 0;  // where line line_ begins or a later offset in it
    int line_ = 1;
};

}  // namespace ora
