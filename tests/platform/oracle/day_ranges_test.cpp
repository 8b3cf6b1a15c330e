// TRUNC(date column) compared with values the same for every row, by any comparison, BETWEEN or
// IN, reaches the column's index as a range of its values, and keeps the truth of the comparison
// in every case: days with a time, bounds with a time, nulls, and NOT over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

class DayRanges : public ::testing::Test {
  protected:
    void SetUp() override {
        session.execute("CREATE TABLE ZELNA_PEC.PESAGEM (ID NUMBER(4) PRIMARY KEY, DIA DATE)");
        session.execute("CREATE INDEX ZELNA_PEC.IX_PESAGEM_DIA ON ZELNA_PEC.PESAGEM (DIA)");
        // 45296 is 2024-01-05; a day's first and last moments, noon, and no day at all.
        const double days[] = {45295.5, 45296, 45296.25, 45296.999988, 45297, 45297.75, 45298};
        int id = 0;
        for (const double day : days)
            session.execute("INSERT INTO ZELNA_PEC.PESAGEM VALUES (:ID, :DIA)",
                            {{"ID", ++id}, {"DIA", Date{day}}});
        session.execute("INSERT INTO ZELNA_PEC.PESAGEM VALUES (99, NULL)");
    }

    // The ids of the rows the condition keeps, in order.
    std::string ids(const std::string& condition, const Binds& binds) {
        return render(
            session, "SELECT ID FROM ZELNA_PEC.PESAGEM WHERE " + condition + " ORDER BY ID", binds);
    }

    std::shared_ptr<Installation> installation = Installation::inMemory();
    Session session{installation};
};

const char* const kForms[] = {
    "TRUNC(DIA) BETWEEN :A AND :B",
    "TRUNC(DIA) >= :A AND TRUNC(DIA) <= :B",
    ":A <= TRUNC(DIA) AND :B >= TRUNC(DIA)",
    "TRUNC(DIA) > :A AND TRUNC(DIA) < :B",
    "TRUNC(DIA) IN (:A, :B)",
    "TRUNC(DIA) IN (:A, :B, NULL)",
    "TRUNC(DIA) = :A",
    "TRUNC(DIA) BETWEEN DATE '2024-01-05' AND DATE '2024-01-06'",
    "TRUNC(DIA) >= DATE '2024-01-05' AND TRUNC(DIA) <= DATE '2024-01-06'",
    "TRUNC(DIA) IN (TO_DATE('05/01/2024', 'DD/MM/YYYY'), DATE '2024-01-07')",
    "TO_DATE('06/01/2024', 'DD/MM/YYYY') = TRUNC(DIA)",
};

// Each form keeps the rows that the same comparison of the column's day keeps when that day is
// worked out row by row (DIA + 0 is no column, so it is written as it stands).
TEST_F(DayRanges, EveryFormKeepsTheTruthOfItsComparison) {
    const struct {
        Value a, b;
    } bounds[] = {
        {Date{45296}, Date{45297}}, {Date{45296}, Date{45296}},   {Date{45295.5}, Date{45297.5}},
        {Date{45297}, Date{45296}}, {Value(), Date{45297}},       {Date{45296}, Value()},
        {Value(), Value()},         {"05/01/2024", "06/01/2024"},
    };
    for (const char* form : kForms) {
        const std::string condition = form;
        std::string worked = condition;
        for (std::size_t at; (at = worked.find("TRUNC(DIA)")) != std::string::npos;)
            worked.replace(at, 10, "TRUNC(DIA + 0)");
        for (const auto& b : bounds) {
            SCOPED_TRACE(condition);
            const Binds binds{{"A", b.a}, {"B", b.b}};
            EXPECT_EQ(ids(condition, binds), ids(worked, binds));
            EXPECT_EQ(ids("NOT (" + condition + ")", binds), ids("NOT (" + worked + ")", binds));
        }
    }
    EXPECT_EQ(ids(kForms[0], {{"A", Date{45296}}, {"B", Date{45297}}}), "ID:N\n2\n3\n4\n5\n6");
}

TEST_F(DayRanges, EveryFormReachesTheColumnsIndex) {
    for (const char* form : kForms) {
        SCOPED_TRACE(form);
        std::string steps;
        for (const std::string& step :
             session.queryPlan(std::string("SELECT ID FROM ZELNA_PEC.PESAGEM WHERE ") + form))
            steps += step + "\n";
        EXPECT_NE(steps.find("USING INDEX ZELNA_PEC.IX_PESAGEM_DIA (DIA>? AND DIA<?)"),
                  std::string::npos)
            << steps;
        EXPECT_EQ(steps.find("SCAN"), std::string::npos) << steps;
    }
}

}  // namespace
}  // namespace ora::testing
