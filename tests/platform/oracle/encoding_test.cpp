// Text reaches the engine as UTF-8 or not at all: a statement or bind value holding a byte that
// starts no character (a Windows-1252 "ç", 0xE7) is refused with ORA-29275 naming where it is,
// and nothing of it is stored.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

TEST(Encoding, TextThatIsNotUtf8IsRefusedNamingWhereItIs) {
    auto installation = Installation::inMemory();
    Session session(installation);
    session.execute("CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY, NOME VARCHAR2(40))");
    const struct {
        const char* what;
        std::string sql;
        Binds binds;
        const char* expected;
    } cases[] = {
        {"Windows-1252 byte in a literal",
         "INSERT INTO ZELNA.T VALUES (1, 'Fran\xE7"
         "a')",
         {},
         "ORA-29275: partial multibyte character at line 1, column 37"},
        {"on a later line, columns counted in characters",
         "INSERT INTO ZELNA.T\n  VALUES (2, 'Ipê \xE7')",
         {},
         "ORA-29275: partial multibyte character at line 2, column 19"},
        {"in a comment",
         "INSERT INTO ZELNA.T VALUES (3, 'x') -- ma\xE7"
         "a",
         {},
         "ORA-29275: partial multibyte character at line 1, column 42"},
        {"in a quoted name",
         "SELECT 1 \"A\xE7\" FROM DUAL",
         {},
         "ORA-29275: partial multibyte character at line 1, column 12"},
        {"a character cut short",
         "INSERT INTO ZELNA.T VALUES (4, 'a\xC3')",
         {},
         "ORA-29275: partial multibyte character at line 1, column 34"},
        {"an overlong form",
         "INSERT INTO ZELNA.T VALUES (5, '\xC0\xA7')",
         {},
         "ORA-29275: partial multibyte character at line 1, column 33"},
        {"a surrogate",
         "INSERT INTO ZELNA.T VALUES (6, '\xED\xA0\x80')",
         {},
         "ORA-29275: partial multibyte character at line 1, column 33"},
        {"past U+10FFFF",
         "INSERT INTO ZELNA.T VALUES (7, '\xF4\x90\x80\x80')",
         {},
         "ORA-29275: partial multibyte character at line 1, column 33"},
        {"a lone continuation byte",
         "INSERT INTO ZELNA.T VALUES (8, '\x80')",
         {},
         "ORA-29275: partial multibyte character at line 1, column 33"},
        {"a bind value",
         "INSERT INTO ZELNA.T VALUES (:ID, :NOME)",
         {{"ID", 9},
          {"NOME", std::string("Fran\xE7"
                               "a")}},
         "ORA-29275: partial multibyte character in bind :NOME"},
        {"a bind value of a block",
         "BEGIN INSERT INTO ZELNA.T VALUES (:ID, 'ok'); INSERT INTO ZELNA.T VALUES (11, :NOME); "
         "END;",
         {{"ID", 10}, {"NOME", std::string("\xE7")}},
         "ORA-29275: partial multibyte character in bind :NOME"},
        {"every width of character is taken as it stands",
         "INSERT INTO ZELNA.T VALUES (:ID, 'Açaí € \xF0\x9F\x90\x82')",
         {{"ID", 12}},
         "rows:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(render(session, c.sql, c.binds), c.expected);
    }
    EXPECT_EQ(render(session, "SELECT ID, NOME FROM ZELNA.T"),
              "ID:N|NOME:T\n12|'Açaí € \xF0\x9F\x90\x82'");
}

// A bind's text is read a word at a time while it is plain ASCII: a byte beyond ASCII, or a NUL,
// counts wherever it stands, in the first word, a later one or the bytes after the last; a text
// with a NUL of its own is stored whole.
TEST(Encoding, ABindsTextCountsEachByteWhereverItStands) {
    auto installation = Installation::inMemory();
    Session session(installation);
    session.execute("CREATE TABLE ZELNA.T (ID NUMBER PRIMARY KEY, NOME VARCHAR2(40))");
    const std::string insert = "INSERT INTO ZELNA.T VALUES (:ID, :NOME)";
    const std::string plain(19, 'a');
    for (int at = 0; at < static_cast<int>(plain.size()); ++at) {
        SCOPED_TRACE(at);
        std::string text = plain;
        text[static_cast<std::size_t>(at)] = '\xE7';
        EXPECT_EQ(render(session, insert, {{"ID", at}, {"NOME", text}}),
                  "ORA-29275: partial multibyte character in bind :NOME");
        text.replace(static_cast<std::size_t>(at), 1, "ç");
        EXPECT_EQ(render(session, insert, {{"ID", at}, {"NOME", text}}), "rows:1");
        EXPECT_EQ(
            render(session, "SELECT LENGTH(NOME) N FROM ZELNA.T WHERE ID = :ID", {{"ID", at}}),
            "N:N\n19");
        text = plain;
        text[static_cast<std::size_t>(at)] = '\0';
        EXPECT_EQ(render(session, insert, {{"ID", 100 + at}, {"NOME", text}}), "rows:1");
        EXPECT_EQ(render(session, "SELECT LENGTHB(NOME) N FROM ZELNA.T WHERE ID = :ID",
                         {{"ID", 100 + at}}),
                  "N:N\n19");
    }
}

}  // namespace
}  // namespace ora::testing
