// Values stored and given back as Oracle stores and gives them: dates in fill mode, whole numbers
// of up to 19 digits, numbers beyond the range, numbers stored into text columns, unique keys
// with null columns, lengths in bytes, TO_CHAR's NLS parameters and negative scales.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>

#include "platform/oracle/sqlite_handles.h"
#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

struct Case {
    std::string sql;
    const char* expected;
};

class Values : public ::testing::Test {
  protected:
    void runInOrder(const std::vector<Case>& cases, const Binds& binds = {}) {
        for (const Case& c : cases)
            EXPECT_EQ(render(session, c.sql, binds), c.expected) << c.sql;
    }

    std::shared_ptr<Installation> installation = Installation::inMemory();
    Session session{installation};
};

TEST_F(Values, DateFormatsInFillModePrintTheValuesWithoutPadding) {
    const std::string day = "TO_DATE('05/03/2025 01:02:03', 'DD/MM/YYYY HH24:MI:SS')";
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"FMDD/MM/YYYY", "'5/3/2025'"}, {"FMHH24:MI:SS", "'1:2:3'"},
        {"FMDDD J", "'64 2460740'"},    {"FMDD/FMMM", "'5/03'"},  // a second FM ends fill mode
        {"FMMonth YY", "'March 25'"},   {"DD/MM/YYYY HH:MI:SS", "'05/03/2025 01:02:03'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(session, "SELECT TO_CHAR(" + day + ", '" + c.format + "') T FROM DUAL"),
                  std::string("T:T\n") + c.expected)
            << c.format;
}

TEST_F(Values, WholeNumbersOfUpTo19DigitsStayExact) {
    session.execute(
        "CREATE TABLE ZELNA_PEC.CHAVE (ID NUMBER(18) PRIMARY KEY, I INTEGER, N NUMBER(19))");
    session.execute("CREATE SEQUENCE ZELNA_PEC.SQ_CHAVE START WITH 1000000000000001");
    const char* next = "INSERT INTO ZELNA_PEC.CHAVE (ID) VALUES (ZELNA_PEC.SQ_CHAVE.NEXTVAL)";
    runInOrder(
        {
            {next, "rows:1"},
            {next, "rows:1"},
            {"SELECT TO_CHAR(ID) ID FROM ZELNA_PEC.CHAVE ORDER BY ID",
             "ID:T\n'1000000000000001'\n'1000000000000002'"},
            {"INSERT INTO ZELNA_PEC.CHAVE (ID, I, N) VALUES (1, 1234567890123456789, :N)",
             "rows:1"},
            {"UPDATE ZELNA_PEC.CHAVE SET I = I - 1, N = N + 1 WHERE ID = 1", "rows:1"},
            {"SELECT TO_CHAR(I) I, TO_CHAR(N) N FROM ZELNA_PEC.CHAVE WHERE ID = 1",
             "I:T|N:T\n'1234567890123456788'|'-9223372036854775806'"},
            {"INSERT INTO ZELNA_PEC.CHAVE (ID, I) VALUES (2, '9223372036854775807')", "rows:1"},
            {"SELECT TO_CHAR(I) I FROM ZELNA_PEC.CHAVE WHERE ID = 2", "I:T\n'9223372036854775807'"},
        },
        {{"N", "-9223372036854775807"}});
    // The client reads the sequence's values exactly.
    auto rows = session.execute("SELECT ID FROM ZELNA_PEC.CHAVE WHERE ID > 2 ORDER BY ID");
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0).number(), 1000000000000001.0);

    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"TO_CHAR(1234567890123456)", "'1234567890123456'"},
        {"TO_CHAR(MOD(123456789012345678, 10))", "'8'"},
        {"TO_CHAR(MOD(-123456789012345678, 10))", "'-8'"},
        {"TO_CHAR(123456789012345678 + 1)", "'123456789012345679'"},
        {"TO_CHAR(123456789012345678 / 2)", "'61728394506172839'"},
        {"TO_CHAR(ROUND(123456789012345678, -2))", "'123456789012345700'"},
        {"TO_CHAR(TRUNC(123456789012345678, -2))", "'123456789012345600'"},
        {"TO_CHAR(ROUND(-123456789012345650, -2))", "'-123456789012345700'"},
        {"TO_CHAR(ABS(-123456789012345678))", "'123456789012345678'"},
        {"TO_CHAR(FLOOR(123456789012345678))", "'123456789012345678'"},
        {"TO_CHAR(TO_NUMBER(' 1234567890123456789 '))", "'1234567890123456789'"},
        {"TO_CHAR('1234567890123456789' + 0)", "'1234567890123456789'"},
        {"TO_CHAR(1234567890123456789, '9,999,999,999,999,999,999')",
         "' 1,234,567,890,123,456,789'"},
        {"'#' || 1234567890123456789", "'#1234567890123456789'"},
        // Beyond 64 bits a number keeps 15 significant digits.
        {"TO_CHAR(12345678901234567890)", "'12345678901234600000'"},
        {"TO_CHAR(9223372036854775807 + 1)", "'9223372036854780000'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(session, std::string("SELECT ") + c.expression + " V FROM DUAL"),
                  std::string("V:T\n") + c.expected)
            << c.expression;
}

TEST_F(Values, ATextReadAsAnInfinityOverflowsAndIsNotStored) {
    session.execute(
        "CREATE TABLE ZELNA_PEC.GRANDEZA (ID NUMBER(4), N NUMBER, F FLOAT, S NUMBER(10,2))");
    session.execute("INSERT INTO ZELNA_PEC.GRANDEZA (ID, N, F, S) VALUES (1, 1, 2, 3)");
    const char* overflow = "ORA-01426: numeric overflow";
    runInOrder(
        {
            {"INSERT INTO ZELNA_PEC.GRANDEZA (ID, N) VALUES (2, '1e999')", overflow},
            {"INSERT INTO ZELNA_PEC.GRANDEZA (ID, F) VALUES (2, '-1E999')", overflow},
            {"INSERT INTO ZELNA_PEC.GRANDEZA (ID, N) VALUES (2, :TEXT)", overflow},
            {"INSERT INTO ZELNA_PEC.GRANDEZA (ID, F) VALUES (2, :TEXT)", overflow},
            {"INSERT INTO ZELNA_PEC.GRANDEZA (ID, S) VALUES (2, :TEXT)", overflow},
            {"INSERT INTO ZELNA_PEC.GRANDEZA (ID, N) SELECT 2, '1e999' FROM DUAL", overflow},
            {"UPDATE ZELNA_PEC.GRANDEZA SET N = '1e999'", overflow},
            {"UPDATE ZELNA_PEC.GRANDEZA SET F = :TEXT", overflow},
            {"SELECT ID, N, F, S FROM ZELNA_PEC.GRANDEZA", "ID:N|N:N|F:N|S:N\n1|1|2|3"},
            {"SELECT 1.7976931348623157e308 * 10 V FROM DUAL", overflow},
        },
        {{"TEXT", "1e999"}});
    auto largest = session.execute("SELECT 1.7976931348623157e308 + 0 V FROM DUAL");
    ASSERT_TRUE(largest->next());
    EXPECT_EQ(largest->value(0).number(), std::numeric_limits<double>::max());
}

// As a bind of its own, as a bind named twice, as a literal, computed or selected; a text is
// stored as it is.
TEST_F(Values, ANumberStoredIntoATextColumnIsItsToCharText) {
    session.execute(
        "CREATE TABLE ZELNA_PEC.ROTULO (ID NUMBER(4), T VARCHAR2(30), U VARCHAR2(30), C CHAR(4))");
    const struct {
        const char* statement;
        Value value;
        const char* expected;
    } cases[] = {
        {"INSERT INTO ZELNA_PEC.ROTULO (ID, T, U) VALUES (:ID, 0.5, 1e20)", Value(),
         "'.5'|'100000000000000000000'"},
        {"INSERT INTO ZELNA_PEC.ROTULO (ID, T, U) VALUES (:ID, :V, -:V)", 0.5, "'.5'|'-.5'"},
        {"INSERT INTO ZELNA_PEC.ROTULO (ID, T, U) VALUES (:ID, :V, :V)", 1e20,
         "'100000000000000000000'|'100000000000000000000'"},
        {"INSERT INTO ZELNA_PEC.ROTULO (ID, T) VALUES (:ID, :V)", 1000000000000001.0,
         "'1000000000000001'|<null>"},
        {"BEGIN INSERT INTO ZELNA_PEC.ROTULO (ID, T) VALUES (:ID, :V); END;", -0.25,
         "'-.25'|<null>"},
        {"INSERT INTO ZELNA_PEC.ROTULO (ID, T, U) SELECT :ID, :V, 2.50 FROM DUAL", 0.125,
         "'.125'|'2.5'"},
        {"INSERT INTO ZELNA_PEC.ROTULO (ID, T) VALUES (:ID, :V)", "0.50", "'0.50'|<null>"},
    };
    int id = 0;
    for (const auto& c : cases) {
        const Binds binds{{"ID", ++id}, {"V", c.value}};
        EXPECT_EQ(render(session, c.statement, binds).rfind("ORA-", 0), std::string::npos)
            << c.statement;
        EXPECT_EQ(render(session, "SELECT T, U FROM ZELNA_PEC.ROTULO WHERE ID = :ID", binds),
                  std::string("T:T|U:T\n") + c.expected)
            << c.statement;
    }
    runInOrder(
        {
            {"UPDATE ZELNA_PEC.ROTULO SET T = :V, U = ID / 8, C = 0.5 WHERE ID = 1", "rows:1"},
            {"SELECT T, U, C FROM ZELNA_PEC.ROTULO WHERE ID = 1", "T:T|U:T|C:T\n'.75'|'.125'|'.5'"},
        },
        {{"V", 0.75}});
}

TEST_F(Values, AUniqueKeyWithNullColumnsRefusesRowsAlikeButForAllNullKeys) {
    char name[] = "/tmp/zelna-values-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::string directory = std::string(name) + "/data";
    const char* duplicate = "ORA-00001: unique constraint (ZELNA_PEC.UK_PAR) violated";
    {
        Session file(Installation::create(directory));
        file.execute(
            "CREATE TABLE ZELNA_PEC.PAR (ID NUMBER(4), A NUMBER(4), B NUMBER(4), "
            "CONSTRAINT UK_PAR UNIQUE (A, B))");
        const char* insert = "INSERT INTO ZELNA_PEC.PAR (ID, A, B) VALUES (:ID, :A, :B)";
        const struct {
            Value a, b;
            const char* expected;
        } rows[] = {
            {1, Value(), "rows:1"},
            {1, Value(), duplicate},
            {Value(), Value(), "rows:1"},
            {Value(), Value(), "rows:1"},
            {Value(), 1, "rows:1"},
            {Value(), 1, duplicate},
            {1, 1, "rows:1"},
            {1, 1, duplicate},
            {0, Value(), "rows:1"},
            {Value(), 0, "rows:1"},
            {2, Value(), "rows:1"},
        };
        int id = 0;
        for (const auto& r : rows)
            EXPECT_EQ(render(file, insert, {{"ID", ++id}, {"A", r.a}, {"B", r.b}}), r.expected)
                << id;
        EXPECT_EQ(render(file, "UPDATE ZELNA_PEC.PAR SET A = 1 WHERE ID = 11"), duplicate);
        EXPECT_EQ(render(file, "SELECT COUNT(*) N FROM ZELNA_PEC.PAR"), "N:N\n8");
    }
    // The data file keeps the rule for the stock storage engine too, and checks whole.
    SqliteConnection stock;
    ASSERT_EQ(sqlite3_open((directory + "/zelna.db").c_str(), stock.receive()), SQLITE_OK);
    {
        SqliteStatement check;
        ASSERT_EQ(
            sqlite3_prepare_v2(stock.get(), "PRAGMA integrity_check", -1, check.receive(), nullptr),
            SQLITE_OK);
        ASSERT_EQ(sqlite3_step(check.get()), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)), "ok");
    }
    EXPECT_EQ(
        sqlite3_exec(stock.get(), "INSERT INTO \"ZELNA_PEC.PAR\" (ID, A, B) VALUES (20, 1, NULL)",
                     nullptr, nullptr, nullptr),
        SQLITE_CONSTRAINT);
    stock.reset();
    std::filesystem::remove_all(name);
}

TEST_F(Values, TextLengthsCountCharactersOrBytesWithinTheTypesBytes) {
    runInOrder({
        {"SELECT LENGTHB('ação') A, LENGTH('ação') B, LENGTHB('abc') C, LENGTHB(12.5) D FROM DUAL",
         "A:N|B:N|C:N|D:N\n6|4|3|4"},
        {"CREATE TABLE ZELNA_PEC.LONGO (T VARCHAR2(4001))",
         "ORA-00910: specified length too long for its datatype"},
        {"CREATE TABLE ZELNA_PEC.LONGO (T CHAR(2001))",
         "ORA-00910: specified length too long for its datatype"},
    });
    session.execute(
        "CREATE TABLE ZELNA_PEC.MEDIDA_TEXTO (ID NUMBER(4), B VARCHAR2(3 BYTE), C VARCHAR2(3 "
        "CHAR), L VARCHAR2(4000), K CHAR(2 BYTE))");
    const std::string tooLarge = "ORA-12899: value too large for column \"ZELNA_PEC\".";
    const struct {
        const char* column;
        std::string text;
        std::string expected;
    } cases[] = {
        {"B", "çb", "rows:1"},
        {"B", "ção", tooLarge + "\"MEDIDA_TEXTO\".\"B\""},
        {"B", "abcd", tooLarge + "\"MEDIDA_TEXTO\".\"B\""},
        {"C", "ção", "rows:1"},
        {"K", "ç", "rows:1"},
        {"K", "çç", tooLarge + "\"MEDIDA_TEXTO\".\"K\""},
        {"L", std::string(4000, 'a'), "rows:1"},
        {"L",
         std::string(2000, 'a') +
             [] {
                 std::string accents;
                 for (int i = 0; i < 1000; ++i)
                     accents += "ç";
                 return accents;
             }(),
         "rows:1"},
        {"L",
         [] {
             std::string accents;
             for (int i = 0; i < 4000; ++i)
                 accents += "ç";
             return accents;
         }(),
         tooLarge + "\"MEDIDA_TEXTO\".\"L\""},
        {"L", std::string(3999, 'a') + "ç", tooLarge + "\"MEDIDA_TEXTO\".\"L\""},
    };
    int id = 0;
    for (const auto& c : cases)
        EXPECT_EQ(render(session,
                         std::string("INSERT INTO ZELNA_PEC.MEDIDA_TEXTO (ID, ") + c.column +
                             ") VALUES (:ID, :T)",
                         {{"ID", ++id}, {"T", c.text}}),
                  c.expected)
            << c.column << " " << id;
}

TEST_F(Values, ToCharTakesTheNlsParametersOfItsThirdArgument) {
    const std::string day = "TO_DATE('05/03/2025', 'DD/MM/YYYY')";
    const char* invalid = "ORA-12702: invalid NLS parameter string used in SQL function";
    const struct {
        std::string expression;
        const char* expected;
    } cases[] = {
        {"TO_CHAR(1234.5, '9G999D99', 'NLS_NUMERIC_CHARACTERS='',.''')", "' 1.234,50'"},
        {"TO_CHAR(-1234.5, 'FM9G999D00', ' nls_numeric_characters = '', '' ')", "'-1 234,50'"},
        {"TO_CHAR(1234.5, '9,999.99', 'NLS_NUMERIC_CHARACTERS='',.''')", "' 1,234.50'"},
        {"TO_CHAR(0.5, 'FM0D0', 'NLS_NUMERIC_CHARACTERS=''.,'' NLS_CURRENCY=''R$''')", "'0.5'"},
        {"TO_CHAR(" + day + ", 'DD \"de\" FMMonth \"de\" YYYY', 'NLS_DATE_LANGUAGE=PORTUGUESE')",
         "'05 de Março de 2025'"},
        {"TO_CHAR(" + day + ", 'DY MON', 'NLS_DATE_LANGUAGE=''BRAZILIAN PORTUGUESE''')",
         "'QUA MAR'"},
        {"TO_CHAR(TO_DATE('08/03/2025', 'DD/MM/YYYY'), 'Dy', 'NLS_DATE_LANGUAGE=PORTUGUESE')",
         "'Sáb'"},
        {"TO_CHAR(" + day + ", 'DY MON')", "'WED MAR'"},
        {"TO_CHAR(1, '9', 'NLS_NUMERIC_CHARACTERS=''..''')", invalid},
        {"TO_CHAR(1, '9', 'NLS_NUMERIC_CHARACTERS=''1,''')", invalid},
        {"TO_CHAR(1, '9', 'NLS_SORT=BINARY')", invalid},
        {"TO_CHAR(" + day + ", 'DD', 'NLS_DATE_LANGUAGE')", invalid},
    };
    for (const auto& c : cases) {
        const std::string expected =
            c.expected[0] == '\'' ? std::string("V:T\n") + c.expected : std::string(c.expected);
        EXPECT_EQ(render(session, "SELECT " + c.expression + " V FROM DUAL"), expected)
            << c.expression;
    }
}

// A literal, a bind of its own, a bind named twice and an update round alike.
TEST_F(Values, ANegativeScaleRoundsToTensAndHundreds) {
    session.execute(
        "CREATE TABLE ZELNA_PEC.CENTENA (ID NUMBER(4), H NUMBER(5,-2), D NUMBER(5,-2))");
    const char* tooLarge =
        "ORA-01438: value larger than specified precision allowed for this column";
    const struct {
        Value value;
        const char* expected;
    } cases[] = {
        {12345, "'12300'"},   {12350, "'12400'"},          {-12350, "'-12400'"},
        {49.9, "'0'"},        {9999949.0, "'9999900'"},    {9999950.0, tooLarge},
        {"12355", "'12400'"}, {1234567890123.0, tooLarge},
    };
    const char* update =
        "BEGIN INSERT INTO ZELNA_PEC.CENTENA (ID) VALUES (:ID); UPDATE ZELNA_PEC.CENTENA SET H = "
        ":V WHERE ID = :ID; END;";
    const char* statements[] = {
        "INSERT INTO ZELNA_PEC.CENTENA (ID, H) VALUES (:ID, :V)",
        "INSERT INTO ZELNA_PEC.CENTENA (ID, H, D) VALUES (:ID, :V, :V)",
        update,
    };
    int id = 0;
    for (const auto& c : cases)
        for (const char* statement : statements) {
            const Binds binds{{"ID", ++id}, {"V", c.value}};
            const std::string written = render(session, statement, binds);
            const std::string stored =
                written.rfind("ORA-", 0) == 0
                    ? written
                    : render(session, "SELECT TO_CHAR(H) H FROM ZELNA_PEC.CENTENA WHERE ID = :ID",
                             binds)
                          .substr(4);
            EXPECT_EQ(stored, c.expected) << statement << " with " << id;
        }
    runInOrder({
        {"INSERT INTO ZELNA_PEC.CENTENA (ID, H) VALUES (99, 250)", "rows:1"},
        {"SELECT H FROM ZELNA_PEC.CENTENA WHERE ID = 99", "H:N\n300"},
    });
}

}  // namespace
}  // namespace ora::testing
