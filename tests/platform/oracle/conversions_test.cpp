// Conversions as Oracle makes them: TO_DATE reads month names in the language its third argument
// gives, a language of no known names is refused wherever it is set, a day the month lacks is
// refused apart from a day no month has, TO_NUMBER reads the decimal and group characters its
// third argument gives, CAST converts to numbers, texts and dates with the type's sizes, and DATE
// literals give their day.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

// Pairs an expression with its expected result. A result that begins with a quote is only the
// value, and expectValues adds the text column's header to it. Anything else must be the whole
// rendered output, whether an ORA error or a full result such as "V:T\n<null>" or "V:N\n3".
struct Case {
    std::string expression;
    const char* expected;  // the value as its text, in quotes; or the ORA text
};

// Each test gets its own in-memory installation and session, so an ALTER SESSION setting or a
// table created in one test never reaches another.
class Conversions : public ::testing::Test {
  protected:
    // Each expression selected from DUAL, put in `around` where it has a "#".
    void expectValues(const std::vector<Case>& cases, const std::string& around = "#") {
        // Each case runs as its own SELECT, so a failing case does not stop the cases after it.
        for (const Case& c : cases) {
            std::string value = around;
            // Only the first '#' of `around` is replaced, and `around` must hold one: without it,
            // find returns npos and std::string::replace throws std::out_of_range. For example,
            // around "TO_CHAR(#, 'YYYY-MM-DD')" with "DATE '2025-02-05'" gives "SELECT
            // TO_CHAR(DATE '2025-02-05', 'YYYY-MM-DD') V FROM DUAL".
            value.replace(value.find('#'), 1, c.expression);
            // A quoted expectation is taken as a text value in column V, so "'FEB'" becomes
            // "V:T\n'FEB'". That is why the callers wrap dates and numbers in TO_CHAR.
            const std::string expected =
                c.expected[0] == '\'' ? std::string("V:T\n") + c.expected : std::string(c.expected);
            // The expression is streamed into the failure message because one EXPECT_EQ line
            // serves every case.
            EXPECT_EQ(render(session, "SELECT " + value + " V FROM DUAL"), expected)
                << c.expression;
        }
    }

    // This member is declared before `session` and so is initialized first, which the session's
    // initializer depends on.
    std::shared_ptr<Installation> installation = Installation::inMemory();
    Session session{installation};
};

// This is the refusal for a bad NLS string passed as a function's argument. The same bad language
// set through ALTER SESSION gives ORA-12705 instead, as the test below shows.
const char* const kInvalidNls = "ORA-12702: invalid NLS parameter string used in SQL function";
const char* const kYearBeforeChrist =
    "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";

TEST_F(Conversions, ToDateReadsTheLanguageOfItsThirdArgument) {
    // The TO_CHAR wrapper turns each read date into quoted text, while a refusal passes through
    // whole as the expected ORA text.
    expectValues(
        {
            {"TO_DATE('05-FEV-2025', 'DD-MON-YYYY', 'NLS_DATE_LANGUAGE = PORTUGUESE')",
             "'2025-02-05'"},
            {"TO_DATE('05 fevereiro 2025', 'DD MONTH YYYY', 'NLS_DATE_LANGUAGE = ''BRAZILIAN "
             "PORTUGUESE''')",
             "'2025-02-05'"},
            {"TO_DATE('05 março 2025', 'DD MONTH YYYY', 'NLS_DATE_LANGUAGE=PORTUGUESE')",
             "'2025-03-05'"},
            {"TO_DATE('05-FEB-2025', 'DD-MON-YYYY', 'NLS_DATE_LANGUAGE=AMERICAN')", "'2025-02-05'"},
            {"TO_DATE('05-FEB-2025', 'DD-MON-YYYY', 'NLS_DATE_LANGUAGE=PORTUGUESE')",
             "ORA-01843: not a valid month"},
            {"TO_DATE('05-FEV-2025', 'DD-MON-YYYY')", "ORA-01843: not a valid month"},
            // the day's name, which must be the date's
            {"TO_DATE('qua 05-fev-2025', 'DY DD-MON-YYYY', 'NLS_DATE_LANGUAGE = PORTUGUESE')",
             "'2025-02-05'"},
            {"TO_DATE('Sábado, 08 Fevereiro 2025', 'Day, DD Month YYYY', 'NLS_DATE_LANGUAGE = "
             "PORTUGUESE')",
             "'2025-02-08'"},
            {"TO_DATE('Wednesday 05/02/2025', 'DAY DD/MM/YYYY')", "'2025-02-05'"},
            {"TO_DATE('WED 05/02/2025', 'DY DD/MM/YYYY', 'NLS_DATE_LANGUAGE = PORTUGUESE')",
             "ORA-01846: not a valid day of the week"},
            {"TO_DATE('MON 05/02/2025', 'DY DD/MM/YYYY')",
             "ORA-01835: day of week conflicts with Julian date"},
            {"TO_DATE('05-FEB-2025', 'DD-MON-YYYY', 'NLS_DATE_LANGUAGE = KLINGON')", kInvalidNls},
            {"TO_DATE('05/02/2025', 'DD/MM/YYYY', 'NLS_DATE_LANGUAGE = KLINGON')", kInvalidNls},
            {"TO_DATE('05/02/2025', 'DD/MM/YYYY', 'NLS_SORT = BINARY')", kInvalidNls},
            {"TO_DATE('05/02/2025', 'DD/MM/YYYY', NULL)", "'2025-02-05'"},
            {"TO_DATE('-2025-02-05', 'SYYYY-MM-DD')", kYearBeforeChrist},
            {"TO_DATE(' -2025/02/05', 'YYYY/MM/DD')", kYearBeforeChrist},
            {"TO_DATE('05-02-2025', 'DD-MM-SYYYY')", "'2025-02-05'"},
            {"TO_DATE('+2025-02-05', 'SYYYY-MM-DD')", "'2025-02-05'"},
            {"TO_DATE(NULL, 'DD/MM/YYYY', 'NLS_DATE_LANGUAGE = KLINGON')", "V:T\n<null>"},
        },
        "TO_CHAR(#, 'YYYY-MM-DD')");
    // With no wrapper, TO_CHAR itself must refuse the unknown language of its third argument.
    expectValues({
        {"TO_CHAR(SYSDATE, 'MON', 'NLS_DATE_LANGUAGE = KLINGON')", kInvalidNls},
    });
    // A language ALTER SESSION sets is refused as well, and the session keeps its own.
    EXPECT_EQ(render(session, "ALTER SESSION SET NLS_DATE_LANGUAGE = KLINGON"),
              "ORA-12705: Cannot access NLS data files or invalid environment specified");
    // NLS_LANGUAGE is refused like NLS_DATE_LANGUAGE.
    EXPECT_EQ(render(session, "ALTER SESSION SET NLS_LANGUAGE = KLINGON"),
              "ORA-12705: Cannot access NLS data files or invalid environment specified");
    // After the two refusals, MON still gives the English 'FEB', so neither refused ALTER changed
    // the session's language.
    expectValues({{"TO_CHAR(TO_DATE('05/02/2025', 'DD/MM/YYYY'), 'MON')", "'FEB'"}});
    // Once PORTUGUESE is set, MON reads and writes 'FEV' without a third argument. An explicit
    // 'NLS_DATE_LANGUAGE = ENGLISH' still reads 'FEB' below, and that unwrapped date renders as a
    // D column with its time.
    EXPECT_EQ(render(session, "ALTER SESSION SET NLS_DATE_LANGUAGE = PORTUGUESE"), "rows:0");
    expectValues({
        {"TO_CHAR(TO_DATE('05-FEV-2025', 'DD-MON-YYYY'), 'MON')", "'FEV'"},
        {"TO_DATE('05-FEB-2025', 'DD-MON-YYYY', 'NLS_DATE_LANGUAGE = ENGLISH')",
         "V:D\n2025-02-05 00:00:00"},
    });
}

// A day that no month has is ORA-01847; one that months have, but not the month read, ORA-01839.
TEST_F(Conversions, ToDateTellsADayTheMonthLacksFromADayNoMonthHas) {
    const char* const noSuchDay = "ORA-01847: day of month must be between 1 and last day of month";
    const char* const notInMonth = "ORA-01839: date not valid for month specified";
    // 1900 is divisible by 100 but not 400, so it has no 29 February, while 2000 is divisible by
    // 400 and does. A day of 32, 00 or 99 exceeds every month and gives ORA-01847 rather than
    // ORA-01839.
    expectValues(
        {
            {"TO_DATE('31/02/2025', 'DD/MM/YYYY')", notInMonth},
            {"TO_DATE('29/02/2025', 'DD/MM/YYYY')", notInMonth},
            {"TO_DATE('29/02/2024', 'DD/MM/YYYY')", "'2024-02-29'"},
            {"TO_DATE('29/02/1900', 'DD/MM/YYYY')", notInMonth},
            {"TO_DATE('29/02/2000', 'DD/MM/YYYY')", "'2000-02-29'"},
            {"TO_DATE('31/04/2025', 'DD/MM/YYYY')", notInMonth},
            {"TO_DATE('31-JUN-2025', 'DD-MON-YYYY')", notInMonth},
            {"TO_DATE('31/12/2025', 'DD/MM/YYYY')", "'2025-12-31'"},
            {"TO_DATE('32/01/2025', 'DD/MM/YYYY')", noSuchDay},
            {"TO_DATE('00/01/2025', 'DD/MM/YYYY')", noSuchDay},
            {"TO_DATE('99/02/2025', 'DD/MM/YYYY')", noSuchDay},
        },
        "TO_CHAR(#, 'YYYY-MM-DD')");
    // A text stored into a DATE column is read so too.
    session.execute("CREATE TABLE ZELNA.DIA (D DATE)");
    // The text '31/02/2025' is read day first here, so the same two errors as TO_DATE tell the
    // missing day from the impossible one.
    EXPECT_EQ(render(session, "INSERT INTO ZELNA.DIA VALUES ('31/02/2025')"), notInMonth);
    EXPECT_EQ(render(session, "INSERT INTO ZELNA.DIA VALUES ('32/01/2025')"), noSuchDay);
}

TEST_F(Conversions, ToNumberReadsTheNumericCharactersOfItsThirdArgument) {
    const char* const invalid = "ORA-01722: invalid number";
    // TO_CHAR(#) renders each number as quoted text. In the fourth case the literal ',' and '.' of
    // '9,999.9' are read as written whatever the third argument says. With the default characters
    // '1,5' fails under 'D', and a NULL third argument makes the result null rather than an error.
    expectValues(
        {
            {"TO_NUMBER('1,5', '9D9', 'NLS_NUMERIC_CHARACTERS = '',.''')", "'1.5'"},
            {"TO_NUMBER('1.234,5', '9G999D9', 'NLS_NUMERIC_CHARACTERS = '',.''')", "'1234.5'"},
            {"TO_NUMBER('1234,5', '9G999D9', 'NLS_NUMERIC_CHARACTERS = '',.''')", "'1234.5'"},
            {"TO_NUMBER('1,234.5', '9,999.9', 'NLS_NUMERIC_CHARACTERS = '',.''')", "'1234.5'"},
            {"TO_NUMBER('1.5', '9D9', 'NLS_NUMERIC_CHARACTERS = '',.''')", invalid},
            {"TO_NUMBER('1,234.5', '9G999D9')", "'1234.5'"},
            {"TO_NUMBER('1,5', '9D9')", invalid},
            {"TO_NUMBER('1,5', '9D9', 'NLS_NUMERIC_CHARACTERS = KLINGON')", kInvalidNls},
            {"TO_NUMBER('1,5', '9D9', 'NLS_SORT = BINARY')", kInvalidNls},
            {"TO_NUMBER('1,5', '9D9', NULL)", "V:T\n<null>"},
        },
        "TO_CHAR(#)");
}

TEST_F(Conversions, CastConvertsToNumbersTextsAndDatesOfTheTypesSizes) {
    const char* const tooLarge =
        "ORA-01438: value larger than specified precision allowed for this column";
    // Casting rounds to the scale before checking precision. 123.456 at scale 2 gives 123.46, and
    // 12355 at scale -2 rounds to the hundreds, giving 12400. 999.999 at scale 2 rounds to
    // 1000.00, which needs six digits against a precision of 5, so it is refused. INTEGER rounds
    // 2.5 up to 3.
    expectValues(
        {
            {"CAST('12.5' AS NUMBER)", "'12.5'"},
            {"CAST(123.456 AS NUMBER(5,2))", "'123.46'"},
            {"CAST(2.5 AS INTEGER)", "'3'"},
            {"CAST(12355 AS NUMBER(5,-2))", "'12400'"},
            {"CAST(1234 AS NUMBER(3))", tooLarge},
            {"CAST(999.999 AS NUMBER(5,2))", tooLarge},
            {"CAST('abc' AS NUMBER)", "ORA-01722: invalid number"},
            {"CAST(SYSDATE AS NUMBER)",
             "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
            {"CAST(NULL AS NUMBER(3))", "V:T\n<null>"},
        },
        "TO_CHAR(#)");
    // Text longer than the size is cut, but numbers and dates that do not fit give ORA-25137.
    // VARCHAR2(2) counts characters and keeps 'aç'. VARCHAR2(2 BYTE) keeps only 'a', because 'ç'
    // takes two bytes in a multibyte encoding such as UTF-8. 0.5 renders as '.5' without a leading
    // zero.
    expectValues({
        {"CAST('ROAD-1234' AS VARCHAR2(8))", "'ROAD-123'"},
        {"CAST('ação' AS VARCHAR2(2))", "'aç'"},
        {"CAST('ação' AS VARCHAR2(2 BYTE))", "'a'"},
        {"CAST(12.5 AS VARCHAR2(10))", "'12.5'"},
        {"CAST(0.5 AS CHAR(3))", "'.5'"},
        {"CAST(12345 AS VARCHAR2(2))", "ORA-25137: Data value out of range"},
        {"CAST(TO_DATE('05/02/2025', 'DD/MM/YYYY') AS VARCHAR2(10))", "'05/02/2025'"},
        {"CAST(TO_DATE('05/02/2025', 'DD/MM/YYYY') AS VARCHAR2(5))",
         "ORA-25137: Data value out of range"},
        {"CAST(1 AS VARCHAR2)", "ORA-00906: missing left parenthesis"},
        {"CAST(1 AS VARCHAR2(4001))", "ORA-00910: specified length too long for its datatype"},
        {"CAST('x' AS BLOB)", "ORA-00932: inconsistent datatypes: expected BLOB got CHAR"},
        {"CAST(1 AS FOO)", "ORA-00902: invalid datatype"},
        {"CAST(1 + 1 AS NUMBER) + 1", "V:N\n3"},
    });
    // A text cast to DATE is read day first, '05/02/2025' as 5 February, and adding 1 to the cast
    // date moves it one day on.
    expectValues(
        {
            {"CAST('05/02/2025' AS DATE)", "'2025-02-05'"},
            {"CAST(TO_DATE('05/02/2025', 'DD/MM/YYYY') AS DATE) + 1", "'2025-02-06'"},
            {"CAST(1 AS DATE)", "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
            {"CAST('30/02/2025' AS DATE)", "ORA-01839: date not valid for month specified"},
        },
        "TO_CHAR(#, 'YYYY-MM-DD')");
    // A bind's value is converted as it comes.
    EXPECT_EQ(
        render(session, "SELECT CAST(:V AS NUMBER(4,1)) N, CAST(:V AS VARCHAR2(3)) T FROM DUAL",
               {{"V", "12.34"}}),
        "N:N|T:T\n12.3|'12.'");
    // The text bind '12.34' is cut to '12.' in a VARCHAR2(3) and rounded to 12.3 in NUMBER(4,1).
    // The numeric bind 12.34 is refused, because a number that does not fit the text's size is
    // never cut.
    EXPECT_EQ(render(session, "SELECT CAST(:V AS VARCHAR2(3)) T FROM DUAL", {{"V", 12.34}}),
              "ORA-25137: Data value out of range");
}

TEST_F(Conversions, DateLiteralsGiveTheirDay) {
    // The CHECK compares against a DATE literal, so the literal must be a value inside table
    // definitions as well as in queries.
    session.execute("CREATE TABLE ZELNA.DIA (ID NUMBER, D DATE CHECK (D >= DATE '2000-01-01'))");
    session.execute("INSERT INTO ZELNA.DIA VALUES (1, DATE '2025-02-05')");
    // The wrapper includes HH24:MI to show that a literal carries midnight. The last case compares
    // the stored column with a literal, showing that equal days match.
    expectValues(
        {
            {"DATE '2025-02-05'", "'2025-02-05 00:00'"},
            {"DATE '2025-02-05' + 1", "'2025-02-06 00:00'"},
            {"DATE '2024-02-29'", "'2024-02-29 00:00'"},
            {"DATE '2025-02-29'", "ORA-01839: date not valid for month specified"},
            {"DATE '2025-02-31'", "ORA-01839: date not valid for month specified"},
            {"DATE '2025-01-32'",
             "ORA-01847: day of month must be between 1 and last day of month"},
            {"DATE '2025-13-01'", "ORA-01843: not a valid month"},
            {"DATE ''", "ORA-01861: literal does not match format string"},
            {"DATE 'abc'",
             "ORA-01858: a non-numeric character was found where a numeric was expected"},
            {"DATE '2025-02-05 10:00'",
             "ORA-01830: date format picture ends before converting entire input string"},
            {"DATE '-0001-12-31' + 1", kYearBeforeChrist},
            {"DATE ' -2025-02-05'", kYearBeforeChrist},
            {"DATE '0000-01-01'", kYearBeforeChrist},
            {"DATE '+2025-02-05'", "'2025-02-05 00:00'"},
            {"(SELECT D FROM ZELNA.DIA WHERE D = DATE '2025-02-05')", "'2025-02-05 00:00'"},
        },
        "TO_CHAR(#, 'YYYY-MM-DD HH24:MI')");
    // With no alias, the column is named after the expression with its space removed, and the
    // value renders as a D column with seconds.
    EXPECT_EQ(render(session, "SELECT DATE '2025-02-05' FROM DUAL"),
              "DATE'2025-02-05':D\n2025-02-05 00:00:00");
    // A 1999 date fails the table's CHECK, and the constraint's generated name follows the
    // SYS_C_<table>_<n> form seen with ZELNA.T.
    EXPECT_EQ(render(session, "INSERT INTO ZELNA.DIA VALUES (2, DATE '1999-12-31')"),
              "ORA-02290: check constraint (ZELNA.SYS_C_DIA_1) violated");
}

}  // namespace
}  // namespace ora::testing
