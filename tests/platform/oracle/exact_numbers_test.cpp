// Whole numbers of up to 19 digits stay exact from 9e15 up, whatever brings them: a sequence, a
// bind or a literal; and a number literal past them is found by the literal that stored it.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

class ExactNumbers : public ::testing::Test {
  protected:
    void SetUp() override {
        session.execute(
            "CREATE TABLE ZELNA_PEC.CHAVE (ID NUMBER(19) PRIMARY KEY, N NUMBER, I INTEGER, "
            "P NUMBER(20), F NUMBER(20,18), S NUMBER(25,10), R FLOAT, T VARCHAR2(30))");
    }

    std::shared_ptr<Installation> installation = Installation::inMemory();
    Session session{installation};
};

TEST_F(ExactNumbers, SequencesHandOutEveryWholeNumberOf64Bits) {
    const char* exceeds =
        "ORA-08004: sequence SQ.NEXTVAL exceeds MAXVALUE and cannot be instantiated";
    const struct {
        const char* options;
        std::vector<std::string> draws;  // the values stored by one insert a draw, or the ORA text
    } cases[] = {
        {"START WITH 9000000000000001", {"'9000000000000001'", "'9000000000000002'"}},
        {"START WITH 9007199254740992", {"'9007199254740992'", "'9007199254740993'"}},
        {"START WITH 1000000000000000001", {"'1000000000000000001'", "'1000000000000000002'"}},
        {"START WITH 9223372036854775806",
         {"'9223372036854775806'", "'9223372036854775807'", exceeds}},
        {"START WITH 9223372036854775807 MAXVALUE 9999999999999999999999999999",
         {"'9223372036854775807'", exceeds}},
        {"START WITH 4611686018427387904 INCREMENT BY 4611686018427387904",
         {"'4611686018427387904'", exceeds}},
        {"START WITH -9223372036854775806 INCREMENT BY -1",
         {"'-9223372036854775806'", "'-9223372036854775807'",
          "ORA-08004: sequence SQ.NEXTVAL goes below MINVALUE and cannot be instantiated"}},
        {"START WITH 9223372036854775805 MINVALUE 9223372036854775805 CYCLE NOCACHE",
         {"'9223372036854775805'", "'9223372036854775806'", "'9223372036854775807'",
          "'9223372036854775805'"}},
        {"START WITH 9223372036854775808", {"ORA-04008: START WITH cannot be more than MAXVALUE"}},
        // whole numbers written with a point or an exponent
        {"START WITH 9000000000000000001.0", {"'9000000000000000001'", "'9000000000000000002'"}},
        {"START WITH 9.2e18 INCREMENT BY 1e0", {"'9200000000000000000'", "'9200000000000000001'"}},
    };
    long long id = 0;
    const auto storedDraw = [&] {
        const Binds binds{{"ID", ++id}};
        std::string stored =
            render(session,
                   "INSERT INTO ZELNA_PEC.CHAVE (ID, N, I, P, T) VALUES (:ID, ZELNA.SQ.NEXTVAL, "
                   "ZELNA.SQ.CURRVAL, ZELNA.SQ.CURRVAL, ZELNA.SQ.CURRVAL)",
                   binds);
        if (stored != "rows:1")
            return stored;
        return render(session,
                      "SELECT TO_CHAR(N) N FROM ZELNA_PEC.CHAVE WHERE ID = :ID AND N = I AND I = P "
                      "AND TO_CHAR(P) = T",
                      binds)
            .substr(std::string("N:T\n").size());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        EXPECT_EQ(sequenceDraws(session, c.options, c.draws.size(), storedDraw), c.draws);
    }
}

// A client's whole number of 64 bits, and a double that holds a whole number from 9e15 up.
TEST_F(ExactNumbers, BindsKeepTheirWholeNumbers) {
    const struct {
        Value value;
        const char* text;
    } cases[] = {
        {Value(9223372036854775807LL), "'9223372036854775807'"},
        {Value(std::numeric_limits<long long>::min()), "'-9223372036854775808'"},
        {Value(1000000000000000001LL), "'1000000000000000001'"},
        {Value(9000000000000001.0), "'9000000000000001'"},
        {Value(4611686018427387904.0), "'4611686018427387904'"},
    };
    long long id = 0;
    for (const auto& c : cases) {
        const Binds binds{{"ID", ++id}, {"V", c.value}};
        ASSERT_EQ(
            render(session,
                   "INSERT INTO ZELNA_PEC.CHAVE (ID, N, I, P, T) VALUES (:ID, :V, :V, :V, :V)",
                   binds),
            "rows:1");
        EXPECT_EQ(render(session,
                         "SELECT TO_CHAR(N) N, TO_CHAR(I) I, TO_CHAR(P) P, T, TO_CHAR(:V) V FROM "
                         "ZELNA_PEC.CHAVE WHERE ID = :ID AND N = :V AND I = :V AND P = :V",
                         binds),
                  std::string("N:T|I:T|P:T|T:T|V:T\n") + c.text + "|" + c.text + "|" + c.text +
                      "|" + c.text + "|" + c.text)
            << c.text;
        auto read = session.execute("SELECT I FROM ZELNA_PEC.CHAVE WHERE ID = :ID", binds);
        ASSERT_TRUE(read->next());
        EXPECT_EQ(read->value(0), c.value) << c.text;
    }
    // A routine's whole number reaches SQL exactly, and SQL's reaches the routine.
    installation->registerFunction(
        "ZELNA.ECO", [](Session&, const std::vector<Value>& args) { return args.at(0); });
    EXPECT_EQ(render(session, "SELECT TO_CHAR(ZELNA.ECO(:V) - 1) V FROM DUAL",
                     {{"V", Value(9223372036854775807LL)}}),
              "V:T\n'9223372036854775806'");
    EXPECT_EQ(render(session, "SELECT TO_CHAR(ZELNA.ECO(9223372036854775807)) V FROM DUAL"),
              "V:T\n'9223372036854775807'");
}

// A whole number of 64 bits is exact however it is written: with a point, an exponent, as a text
// that a NUMBER column or TO_NUMBER reads, the least one with its minus; and past 64 bits a text
// is read as the literal of its digits is, so that the literal finds it.
TEST_F(ExactNumbers, WholeNumbersWrittenInAnyFormStayExact) {
    const struct {
        const char* value;
        const char* digits;  // TO_CHAR of the value stored, a literal that finds it
    } cases[] = {
        {"9223372036854775806.0", "9223372036854775806"},
        {"9000000000000000029.00", "9000000000000000029"},
        {"9.2e18", "9200000000000000000"},
        {"9.000000000000000017E18", "9000000000000000017"},
        {"90000000000000000310e-1", "9000000000000000031"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"- 9223372036854775808", "-9223372036854775808"},
        {"'9000000000000000001'", "9000000000000000001"},
        {"' +9.000000000000000003e+18 '", "9000000000000000003"},
        {"'-9223372036854775808'", "-9223372036854775808"},
        {"TO_NUMBER('9000000000000000005')", "9000000000000000005"},
        {"TO_NUMBER('9000000000000000007', '9999999999999999999')", "9000000000000000007"},
        {"TO_NUMBER('-9.223.372.036.854.775.808', 'S9G999G999G999G999G999G999', "
         "'NLS_NUMERIC_CHARACTERS = '',.''')",
         "-9223372036854775808"},
        {"CAST('9000000000000000009.0' AS NUMBER)", "9000000000000000009"},
        {"'12345678901234567890'", "12345678901234600000"},
        {"TO_NUMBER('12345678901234567890', '99999999999999999999')", "12345678901234600000"},
    };
    long long id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string row = std::to_string(++id);
        ASSERT_EQ(render(session, "INSERT INTO ZELNA_PEC.CHAVE (ID, N) VALUES (" + row + ", " +
                                      c.value + ")"),
                  "rows:1");
        EXPECT_EQ(render(session, "SELECT TO_CHAR(N) N FROM ZELNA_PEC.CHAVE WHERE N = " +
                                      std::string(c.digits) + " AND ID = " + row),
                  std::string("N:T\n'") + c.digits + "'");
    }
    // Not whole, or past 64 bits: a double, as before.
    EXPECT_EQ(render(session,
                     "SELECT TO_CHAR(9223372036854775807.5) A, TO_CHAR(1e19) B, "
                     "TO_CHAR(-9223372036854775809) C FROM DUAL"),
              "A:T|B:T|C:T\n'9223372036854780000'|'10000000000000000000'|'-9223372036854780000'");
}

// Past 64 bits a number keeps 15 significant digits, and so does the literal that looks for it;
// a fraction alike. Each literal goes into the columns that keep it whole (a column of too few
// digits refuses it).
TEST_F(ExactNumbers, ALiteralFindsTheValueItStored) {
    const struct {
        const char* literal;
        std::vector<std::string> columns;
    } cases[] = {
        {"12345678901234567890", {"N", "I", "P", "R"}},
        {"99999999999999999999", {"N", "I", "P", "R"}},
        {"-12345678901234567890", {"N", "I", "P", "R"}},
        {"1.2345678901234567e25", {"N", "I", "R"}},
        {"0.12345678901234567", {"N", "F", "R"}},
        {"1136797.88138454", {"N", "S", "R"}},
        {"9.8450225637655611e-7", {"N", "R"}},
    };
    long long id = 0;
    for (const auto& c : cases) {
        const std::string literal = c.literal;
        for (const std::string& column : c.columns) {
            SCOPED_TRACE(literal + " in " + column);
            const std::string row = std::to_string(++id);
            const std::string stored =
                render(session, "INSERT INTO ZELNA_PEC.CHAVE (ID, " + column + ") VALUES (" + row +
                                    ", " + literal + ")");
            if (stored.rfind("ORA-01438", 0) == 0)
                continue;
            EXPECT_EQ(stored, "rows:1");
            EXPECT_EQ(render(session, "SELECT COUNT(*) K FROM ZELNA_PEC.CHAVE WHERE " + column +
                                          " = " + literal + " AND " + column + " IN (" + literal +
                                          ", 0) AND ID = " + row),
                      "K:N\n1");
        }
    }
}

// A number column bounded by its digits takes no text that is no number, however it comes: the
// engine rounds what it stores there, which refuses it as Oracle does.
TEST_F(ExactNumbers, ATextIsNoNumberOfABoundedColumn) {
    const char* invalid = "ORA-01722: invalid number";
    const struct {
        const char* statement;
        const char* outcome;
    } cases[] = {
        {"INSERT INTO ZELNA_PEC.CHAVE (ID, P) VALUES (1, 'abc')", invalid},
        {"INSERT INTO ZELNA_PEC.CHAVE (ID, S) VALUES (1, :T)", invalid},
        {"INSERT INTO ZELNA_PEC.CHAVE (ID, I) SELECT 1, 'abc' FROM DUAL", invalid},
        {"INSERT INTO ZELNA_PEC.CHAVE (ID, S) VALUES (1, :N)", "rows:1"},
        {"UPDATE ZELNA_PEC.CHAVE SET S = :T", invalid},
        {"UPDATE ZELNA_PEC.CHAVE SET F = 'x' || 1", invalid},
        {"SELECT COUNT(*) K FROM ZELNA_PEC.CHAVE WHERE S = 12.5", "K:N\n1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(session, c.statement, {{"T", "abc"}, {"N", "12.5"}}), c.outcome)
            << c.statement;
}

}  // namespace
}  // namespace ora::testing
