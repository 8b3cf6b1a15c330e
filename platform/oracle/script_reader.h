// Splits a script into the statements and anonymous blocks it holds, with the lexer, so that a ";"
// or "/" inside a literal, a quoted name or a comment ends nothing: a statement ends with ";", a
// block (BEGIN or DECLARE first) with a line holding only "/", which also ends a statement. A
// block's text is handed out a few lines at a time, never whole, so that a long block is read in
// memory that does not follow its length; a long line is read a piece at a time. Split into a
// block's statements instead, the reader ends every unit with ";" and hands out a block's BEGIN as
// a unit of its own. Each part of the text is tokenized once, however long the unit that holds it:
// a script is read in time linear in its length.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/oracle/lexer.h"

namespace ora {

struct ScriptUnit {
    std::string text;     // without the ";" or "/" that ends it; a block's comes by readBlock()
    std::string keyword;  // its first word, upper-cased ("INSERT", "BEGIN", "END")
    bool block = false;   // a block: BEGIN or DECLARE first
    int line = 1;         // where the unit starts
    int column = 1;
    std::size_t offset = 0;  // where it starts in the script, in bytes
};

class ScriptReader {
  public:
    enum class Split { Units, BlockStatements };
    static constexpr std::size_t kLinePiece = 16 << 10;

    // The lines and columns of the units count from `firstLine` and `firstColumn`: where the text
    // begins in the script it was taken from.
    explicit ScriptReader(std::istream& in, Split split = Split::Units, int firstLine = 1,
                          int firstColumn = 1)
        : in_(in), split_(split), line_(firstLine), column_(firstColumn) {}

    // The next unit; nullopt at the end of the script. A unit left open at the end (an unclosed
    // literal or comment, a block without its "/") is handed out as it stands, for the engine to
    // refuse. What readBlock() left of a block is passed over.
    std::optional<ScriptUnit> next();
    // The text of the block that next() handed out, a piece at a time, appended to `text`: false
    // once it was all handed out (up to its "/" line or the script's end).
    bool readBlock(std::string& text);

  private:
    // Appends the next line, or the next kLinePiece bytes of a longer one, to the pending text;
    // false at the script's end.
    bool readPiece();
    bool readLine();        // appends lines to the pending text; false when none was left
    void scan();            // tokenizes the text read since the last scan
    bool mayClose() const;  // the text read since the last scan may close the open token
    // Counts the lines and columns up to `offset`; offsets asked in increasing order.
    void advanceTo(std::size_t offset);
    // Where the pending unit ends and where the next begins, if its end was read.
    std::optional<std::pair<std::size_t, std::size_t>> unitEnd(bool block);
    ScriptUnit unitAt(std::size_t begin, std::size_t end);
    void handOut(std::size_t resume);  // the text and tokens before `resume` were handed out
    void compact();                    // drops the text and tokens handed out

    std::istream& in_;
    Split split_;
    std::string pending_;  // read; from start_ on not yet handed out
    std::size_t start_ = 0;
    std::size_t dropped_ = 0;       // the bytes of the script before pending_
    std::vector<Token> tokens_;     // the finished tokens of pending_ before scanned_
    std::size_t firstToken_ = 0;    // the first token not yet handed out
    std::size_t checked_ = 0;       // the tokens of the pending unit before it end nothing
    std::size_t scanned_ = 0;       // where the text not yet tokenized begins
    std::size_t read_ = 0;          // the end of the text at the last scan
    bool open_ = false;             // a literal, quoted name or comment is open at scanned_
    bool inBlock_ = false;          // handing out a block's text
    bool blockTextOnLine_ = false;  // of the block's text handed out, some is on the open line
    bool lineEnded_ = true;         // the pending text ends with a line end
    std::size_t counted_ = 0;       // where the lines and columns were counted up to
    int line_, column_;
};

}  // namespace ora
