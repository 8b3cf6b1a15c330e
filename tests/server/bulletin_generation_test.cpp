// Generation and numbering of the day's bulletins by ZELNA_PEC.PKG_BOLETIM_ABATE on the demo
// plant, run through the block the bulletin window runs, and the balance carried to the next.
#include <gtest/gtest.h>

#include "platform/oracle/server.h"
#include "server/demo.h"
#include "server/routine_support.h"

namespace {

using server::firstValue;
namespace demo = server::demo;

ora::Date dateOf(server::CivilDate civil) {
    return server::dateOf(civil.year, civil.month, civil.day);
}

// Runs the same block as the bulletin window; its COMMIT follows the call, so a generation that
// succeeds is committed at once and one that raises never reaches it. Values are ora::Value so
// tests can bind nulls and texts.
void generate(ora::Session& session, const ora::Value& day, const ora::Value& company,
              const ora::Value& grouped, const ora::Value& type) {
    session.execute(
        "BEGIN \n"
        "  ZELNA_PEC.PKG_BOLETIM_ABATE.GERAR_BOLETIM_ABATE(:DATA, :EMPRESA, "
        ":GERAR_AGRUPADO_GRUPO_ESPECIE, :TIPO_ABATE);\n"
        "  COMMIT;\n"
        "END; ",
        {{"DATA", day},
         {"EMPRESA", company},
         {"GERAR_AGRUPADO_GRUPO_ESPECIE", grouped},
         {"TIPO_ABATE", type}});
}

// The day's bulletins of a company as "number/year group grouped type" lines.
std::string bulletinsOf(ora::Session& session, int company, ora::Date day) {
    // TO_CHAR with '000' pads to three digits behind a sign space that TRIM removes, so 7 reads
    // 007, as number() below writes it.
    auto rows = session.execute(
        "SELECT TRIM(TO_CHAR(NUMERO, '000')) || '/' || ANO || ' ' || ID_GRUPO_ESPECIE || ' ' ||"
        " AGRUPADO_GRUPO_ESPECIE || ' ' || TIPO_ABATE FROM ZELNA_PEC.BOLETIM_ABATE"
        " WHERE CODIGO_EMPRESA = :EMPRESA AND DATA = :DATA ORDER BY NUMERO",
        {{"EMPRESA", company}, {"DATA", day}});
    std::string lines;
    while (rows->next())
        lines += std::string(rows->value(0).text()) + "\n";
    return lines;
}

// Pads a bulletin number to three digits like the query above: 41 gives 041, 1234 gives 1234, and
// the cast drops any fraction.
std::string number(double value) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", static_cast<int>(value));
    return text;
}

// The suite's tests share one installation and generation commits, so a test sees what earlier
// ones wrote; each reads its baselines, such as the last number, when it starts.
class BulletinGenerationTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        installation_ = server::inMemoryDemoInstallation(server::DemoSize::Month);
    }
    static void TearDownTestSuite() { installation_.reset(); }

    // Highest 2025 number of a company over all days and types, the base from which the tests
    // expect new bulletins to be numbered.
    double lastNumber(ora::Session& session, int company) {
        return firstValue(session,
                          "SELECT MAX(NUMERO) FROM ZELNA_PEC.BOLETIM_ABATE"
                          " WHERE CODIGO_EMPRESA = :EMPRESA AND ANO = 2025",
                          {{"EMPRESA", company}})
            .number();
    }

    static std::shared_ptr<ora::Installation> installation_;
};
std::shared_ptr<ora::Installation> BulletinGenerationTest::installation_;

TEST_F(BulletinGenerationTest, GroupedGenerationNumbersOneBulletinPerGroupInTheCompanysSeries) {
    ora::Session session(installation_, demo::kUserOperator);
    const ora::Date day = dateOf(demo::kTwoGroupsDay);
    const double last = lastNumber(session, 1);
    // The day must hold no bulletins of company 1 yet, or the generations below would be refused.
    ASSERT_EQ(bulletinsOf(session, 1, day), "");

    // Grouped P generation writes one bulletin per species group, two on this day, then T adds one
    // more, all in the company's single series. With last at 40 the lines read 041/2025 1 1 P,
    // 042/2025 2 1 P, 043/2025 1 1 T; the T call passes 14:24 of the same day.
    generate(session, day, 1.0, 1.0, "P");
    generate(session, ora::Date{day.days + 0.6}, 1.0, 1.0, "T");  // the time of day is cut off
    EXPECT_EQ(bulletinsOf(session, 1, day), number(last + 1) + "/2025 1 1 P\n" + number(last + 2) +
                                                "/2025 2 1 P\n" + number(last + 3) +
                                                "/2025 1 1 T\n");

    // A second run for the same day, company, type and group is refused and writes nothing.
    try {
        generate(session, day, 1.0, 1.0, "P");
        FAIL() << "second generation accepted";
    } catch (const ora::Error& error) {
        EXPECT_EQ(error.code(), 20001);
        // The message names the day's existing bulletin for that type and group, with the group
        // and the type spelled out.
        EXPECT_EQ(error.message(), "Já existe o boletim de abate " + number(last + 1) +
                                       "/2025 (BOVINOS) no dia 21/01/2025 para a empresa 1"
                                       " (abate Próprio).");
    }
    // The refused run takes no number: the maximum is still the third bulletin's.
    EXPECT_EQ(lastNumber(session, 1), last + 3);
    // Other companies keep their own series.
    EXPECT_EQ(bulletinsOf(session, 3, day), "");

    // A group's bulletin deleted is made again beside the others, numbered next; then every
    // group has its bulletin again and the day is refused as before.
    session.execute(
        "DELETE FROM ZELNA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1 AND DATA = :DATA"
        " AND ID_GRUPO_ESPECIE = 2 AND TIPO_ABATE = 'P'",
        {{"DATA", day}});
    session.commit();
    // Numbers follow the maximum rather than filling gaps: the group 2 bulletin that was last plus
    // 2 comes back as last plus 4 and sorts after the T one.
    generate(session, day, 1.0, 1.0, "P");
    EXPECT_EQ(bulletinsOf(session, 1, day), number(last + 1) + "/2025 1 1 P\n" + number(last + 3) +
                                                "/2025 1 1 T\n" + number(last + 4) +
                                                "/2025 2 1 P\n");
    EXPECT_THROW(generate(session, day, 1.0, 1.0, "P"), ora::Error);
    EXPECT_EQ(lastNumber(session, 1), last + 4);
}

TEST_F(BulletinGenerationTest, UngroupedGenerationFilesOneBulletinUnderTheLargestGroup) {
    ora::Session session(installation_);
    const ora::Date day = server::dateOf(2025, 1, 23);
    // The group with the most heads bought for company 2's P slaughter that day, the lowest id
    // winning a tie, since firstValue keeps the first row.
    ora::Value largest = firstValue(
        session,
        "SELECT ID_GRUPO_ESPECIE FROM (SELECT EG.ID_GRUPO_ESPECIE, SUM(IOC.QUANTIDADE) HEADS"
        "  FROM ZELNA_PEC.ORDEM_COMPRA_GADO OC, ZELNA_PEC.ITEM_ORDEM_COMPRA_GADO IOC,"
        "       ZELNA_PEC.ESPECIE_GADO EG"
        " WHERE OC.CODIGO_EMPRESA = 2 AND OC.DATA_ABATE = :DATA AND OC.TIPO_ABATE = 'P'"
        "   AND IOC.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO"
        "   AND EG.ID_ESPECIE_GADO = IOC.ID_ESPECIE_GADO"
        " GROUP BY EG.ID_GRUPO_ESPECIE ORDER BY HEADS DESC, EG.ID_GRUPO_ESPECIE)",
        {{"DATA", day}});
    ASSERT_FALSE(largest.isNull()) << "the demo slaughters for company 2 on that day";
    const double last = lastNumber(session, 2);

    // With grouping 0 a single bulletin is written, carrying the largest group's id and 0 in
    // AGRUPADO_GRUPO_ESPECIE.
    generate(session, day, 2.0, 0.0, "P");
    EXPECT_EQ(bulletinsOf(session, 2, day),
              number(last + 1) + "/2025 " + server::numberText(largest.number()) + " 0 P\n");
    // An ungrouped bulletin covers every group: a grouped one for that day is refused too.
    try {
        generate(session, day, 2.0, 1.0, "P");
        FAIL() << "grouped generation accepted after an ungrouped one";
    } catch (const ora::Error& error) {
        EXPECT_EQ(error.code(), 20001) << error.what();
    }
}

TEST_F(BulletinGenerationTest, RefusalsLeaveNothingWritten) {
    // Each case breaks one input or permission and names the code it must raise.
    struct Case {
        const char* user;
        ora::Value day, company, grouped, type;
        int code;
    };
    const ora::Date open = dateOf(demo::kTwoGroupsDay);
    // 1722 is Oracle's invalid-number code, met by the text company; the bulletin-only user gets
    // for company 3 the same 20011 that company 99 gets.
    const Case cases[] = {
        {"ZELNA", dateOf(demo::kSunday), 1.0, 1.0, "P", 20002},
        {"ZELNA", server::dateOf(2025, 2, 3), 1.0, 1.0, "P", 20002},  // after the demo's end
        {"ZELNA", open, 1.0, 1.0, "X", 20003},
        {"ZELNA", open, 1.0, 2.0, "P", 20003},
        {"ZELNA", ora::Value(), 1.0, 1.0, "P", 20003},
        {"ZELNA", open, 99.0, 1.0, "P", 20011},
        {"ZELNA", open, ora::Value(), 1.0, "P", 20010},
        {demo::kUserWithoutInsert, open, 1.0, 1.0, "P", 20006},
        {demo::kUserOperator, open, "abc", 1.0, "P", 1722},
        {demo::kUserBulletinOnly, open, 3.0, 1.0, "P", 20011},
    };
    // Counts through the owner's session, apart from the sessions of the refused users.
    ora::Session owner(installation_);
    const std::string count = "SELECT COUNT(*) FROM ZELNA_PEC.BOLETIM_ABATE";
    const ora::Value before = firstValue(owner, count);
    for (const Case& c : cases) {
        ora::Session session(installation_, c.user);
        try {
            generate(session, c.day, c.company, c.grouped, c.type);
            ADD_FAILURE() << "accepted for " << c.user << ", code " << c.code;
        } catch (const ora::Error& error) {
            EXPECT_EQ(error.code(), c.code) << error.what();
        }
    }
    // The count is unchanged after all cases, so no refusal left a row behind despite the COMMIT
    // in the block.
    EXPECT_EQ(firstValue(owner, count), before);
}

TEST_F(BulletinGenerationTest, CarriedBalanceAnswersForABulletinAndNullOtherwise) {
    ora::Session session(installation_);
    // First P bulletin of company 1 on the zero-quantity item day; the cases expect a carried
    // balance of 3 for it.
    const ora::Value numberOfDay = firstValue(
        session,
        "SELECT MIN(NUMERO) FROM ZELNA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1 AND DATA = :DATA"
        " AND TIPO_ABATE = 'P'",
        {{"DATA", dateOf(demo::kZeroQuantityItemDay)}});
    ASSERT_FALSE(numberOfDay.isNull());
    struct Case {
        ora::Value company, year, number, type, balance;
    };
    // Year and number may come as texts, 2025 and the padded number, with the same answer; number
    // 1 answers 0; another type, an unknown number, another year or a null number answers null.
    const Case cases[] = {
        {1.0, 2025.0, numberOfDay, "P", 3},
        {1.0, "2025", number(numberOfDay.number()), "P", 3},  // as the layout passes them
        {1.0, 2025.0, 1.0, "P", 0},
        {1.0, 2025.0, numberOfDay, "T", ora::Value()},  // a bulletin of another type
        {1.0, 2025.0, 999.0, "P", ora::Value()},
        {1.0, 2024.0, numberOfDay, "P", ora::Value()},
        {1.0, ora::Value(), ora::Value(), "P", ora::Value()},  // no previous bulletin
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstValue(session,
                             "SELECT ZELNA_PEC.PKG_BOLETIM_ABATE.SALDO_PROXIMO_BOLETIM(:E, :A, :N, "
                             ":T) FROM DUAL",
                             {{"E", c.company}, {"A", c.year}, {"N", c.number}, {"T", c.type}}),
                  c.balance);
}

TEST(BulletinNumbering, RestartsInEachYear) {
    // Two months, so that both 2024 and 2025 hold bulletins of company 1.
    auto installation = server::inMemoryDemoInstallation(server::DemoSize::TwoMonths);
    ora::Session session(installation);
    for (int year : {2024, 2025}) {
        SCOPED_TRACE(year);
        auto rows = session.execute(
            "SELECT NUMERO, DATA FROM ZELNA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1"
            " AND ANO = :ANO ORDER BY NUMERO",
            {{"ANO", year}});
        // expected counts the rows read and must equal each number; lastDay keeps the previous
        // date, so dates never go back as numbers rise.
        double expected = 0, lastDay = 0;
        while (rows->next()) {
            EXPECT_EQ(rows->value(0).number(), ++expected);  // 1, 2, 3 ... without gaps
            EXPECT_GE(rows->value(1).date().days, lastDay);
            lastDay = rows->value(1).date().days;
            EXPECT_EQ(server::civilOf(rows->value(1).date()).year, year);
        }
        // More than 20 bulletins a year, so the sequence check covers a real run.
        EXPECT_GT(expected, 20);
    }
}

}  // namespace
