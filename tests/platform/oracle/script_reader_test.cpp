// The script reader takes a long line a piece at a time: wherever a piece ends (inside a word, a
// number, a bind, a literal, a quoted name, a comment or a symbol of two characters), the line
// splits into the same units as a short one, and a block ends at the same "/" line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/oracle/script_reader.h"

namespace ora::testing {
namespace {

constexpr std::size_t kPiece = ScriptReader::kLinePiece;

const std::string kStatement =
    "SELECT 'a''\xC3\xA7;/' || \"Q;/\" /* c;/ */ N FROM DUAL WHERE 1 <= 2.5e1 AND :B\xC3\xA9 = 1";
const std::string kAfter = "; -- d;/ ";

// Lines of the statement, each after as many blanks as put the end of its first piece on the
// statement's k-th byte, k = 0, 1 ... to the end of the line.
std::string shiftedLines() {
    std::string lines;
    for (std::size_t k = 0; k <= kStatement.size() + kAfter.size(); ++k)
        lines += std::string(kPiece - k, ' ') + kStatement + kAfter + "\n";
    return lines;
}

std::vector<ScriptUnit> unitsOf(const std::string& script, ScriptReader::Split split) {
    std::istringstream in(script);
    ScriptReader reader(in, split);
    std::vector<ScriptUnit> units;
    while (auto unit = reader.next())
        units.push_back(*unit);
    return units;
}

TEST(ScriptReader, ALongLineSplitsAsAShortOneWhereverItsPiecesEnd) {
    const std::string lines = shiftedLines();
    const std::size_t count = kStatement.size() + kAfter.size() + 1;
    for (const auto split : {ScriptReader::Split::Units, ScriptReader::Split::BlockStatements}) {
        SCOPED_TRACE(split == ScriptReader::Split::Units ? "units" : "block statements");
        const std::vector<ScriptUnit> units = unitsOf(lines, split);
        ASSERT_EQ(units.size(), count);
        for (std::size_t k = 0; k < count; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(units[k].text, kStatement);
            EXPECT_EQ(units[k].keyword, "SELECT");
            EXPECT_EQ(units[k].line, static_cast<int>(k) + 1);
            EXPECT_EQ(units[k].column, static_cast<int>(kPiece - k) + 1);
        }
    }
}

// A block's text, handed out a piece at a time, ends at a line of a "/" alone, however long the
// lines before it and around the "/".
TEST(ScriptReader, ABlockOfLongLinesEndsAtItsSlashLine) {
    const std::string blanks(kPiece, ' ');
    const std::string block = "BEGIN\n" + shiftedLines() + "END;\n";
    const struct {
        std::string between;  // after the block's END, before the "/" line that ends it
        std::string ending;   // the line that ends it
    } cases[] = {
        {"", blanks + "/\n"},
        {"", "/" + blanks + "\n"},
        {"END;" + blanks + "/\n", "/\n"},
        {"END;" + std::string(2 * kPiece - 5, ' ') + "/\n", "/\n"},
        {"/* c */" + blanks + "/\n", "/\n"},
        {blanks + "/" + blanks + "x\n", "/\n"},
        {std::string(kPiece - 1, ' ') + "/*\n/\n*/\n", "/\n"},
        {"/*" + std::string(kPiece - 3, ' ') + "*/\n", "/\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        std::istringstream in(block + c.between + c.ending + "SELECT 1 FROM DUAL;\n");
        ScriptReader reader(in);
        const std::optional<ScriptUnit> begin = reader.next();
        ASSERT_TRUE(begin && begin->block);
        std::string text;
        while (reader.readBlock(text)) {
        }
        EXPECT_EQ(text, block + c.between);
        const std::optional<ScriptUnit> after = reader.next();
        ASSERT_TRUE(after);
        EXPECT_EQ(after->text, "SELECT 1 FROM DUAL");
        EXPECT_FALSE(reader.next());
    }
}

}  // namespace
}  // namespace ora::testing
