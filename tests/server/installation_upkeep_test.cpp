// What opening and using an installation keeps up to date for the planner: one made by an
// earlier build gets the schemas' indexes it lacks when it opens where it may be written (a
// read-only one opens without them and finds the same rows), and the planner's statistics follow
// the rows added since they were gathered, from the close of the session that added them or,
// when that one could not gather them, from the installation's next opening.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bulletin_figures/source_queries.h"
#include "platform/oracle/server.h"
#include "server/demo.h"
#include "server/installation.h"
#include "server/schema.h"
#include "tests/platform/oracle/read_only_run.h"

namespace {

// A one-month demo data directory of the test's own, removed with it. Its data directory may be
// read by everyone and written by its owner only: a child process that leaves the superuser opens
// it read-only.
class InstallationUpkeep : public testing::Test {
  protected:
    InstallationUpkeep() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zelna-upkeep-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        folder = pattern;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all |
                                                 std::filesystem::perms::others_read |
                                                 std::filesystem::perms::others_exec);
        server::createDemoInstallation(directory(), server::DemoSize::Month);
    }
    ~InstallationUpkeep() override { std::filesystem::remove_all(folder); }
    std::string directory() const { return folder + "/data"; }

    // A query's plan, a step a line.
    static std::string plan(ora::Session& session, const std::string& sql) {
        std::string steps;
        for (const std::string& step : session.queryPlan(sql))
            steps += step + "\n";
        return steps;
    }
    // A query's rows of texts, a line each.
    static std::string rows(ora::Session& session, const std::string& sql,
                            const ora::Binds& binds) {
        std::string out;
        auto cursor = session.execute(sql, binds);
        while (cursor->next()) {
            for (std::size_t column = 0; column < cursor->columns().size(); ++column)
                out += std::string(cursor->value(column).text()) + " ";
            out += "\n";
        }
        return out;
    }

    std::string folder;
};

// A lot's settlements, as the lot weights read them.
const char* const kLotSettlements =
    "SELECT TO_CHAR(ID_ACERTO) FROM ZELNA_PEC.ACERTO_LOTE WHERE ID_LOTE_ABATE = :LOTE"
    " ORDER BY ID_ACERTO";

TEST_F(InstallationUpkeep, AnInstallationWithoutAnIndexOfTheSchemasGetsItWhereItMayBeWritten) {
    const ora::Binds lot = {{"LOTE", 100}};
    std::string indexed, settlements;
    {
        ora::Session session(server::openInstallation(directory()));
        indexed = plan(session, kLotSettlements);
        ASSERT_NE(indexed.find("USING INDEX ZELNA_PEC.IX_ACERTO_LOTE_LOTE (ID_LOTE_ABATE=?)"),
                  std::string::npos)
            << indexed;
        settlements = rows(session, kLotSettlements, lot);
        ASSERT_FALSE(settlements.empty());
        // As an earlier build made it.
        session.execute("DROP INDEX ZELNA_PEC.IX_ACERTO_LOTE_LOTE");
        session.gatherStatistics();
    }
    EXPECT_EQ(ora::testing::readOnlyRun([&] {
                  auto installation = server::openInstallation(directory());
                  ora::Session session(installation);
                  const std::string steps = plan(session, kLotSettlements);
                  return std::string(installation->readOnly() ? "read-only " : "writable ") +
                         (session.objectExists("ZELNA_PEC.IX_ACERTO_LOTE_LOTE") ? "indexed "
                                                                                : "unindexed ") +
                         steps.substr(0, steps.find(' ')) + "\n" +
                         rows(session, kLotSettlements, lot);
              }),
              "read-only unindexed SCAN\n" + settlements);

    ora::Session session(server::openInstallation(directory()));
    EXPECT_TRUE(session.objectExists("ZELNA_PEC.IX_ACERTO_LOTE_LOTE"));
    EXPECT_EQ(plan(session, kLotSettlements), indexed);
    EXPECT_EQ(rows(session, kLotSettlements, lot), settlements);
    EXPECT_EQ(server::addMissingIndexes(session), 0);
}

// Tax rows of every entry invoice, added after the statistics were gathered: the statement's day
// query then reads the tax table whole with the statistics of one row, and reaches the day's
// invoices first with figures that count the rows.
class StatisticsUpkeep : public InstallationUpkeep {
  protected:
    static void addTaxRows(ora::Session& session) {
        session.execute(
            "INSERT INTO ZELNA_MAT.TRIBUTACAO_ENTRADA SELECT 1000000 + NE.SEQUENCIAL_NOTA_ENTRADA,"
            " NE.SEQUENCIAL_NOTA_ENTRADA, 2, NE.VALOR_TOTAL, 1, 0 FROM ZELNA_MAT.NOTA_ENTRADA NE");
    }
    // Whether the statement's day query reads the tax rows whole.
    static bool readsTheTaxRowsWhole(ora::Session& session) {
        for (const std::string& step :
             session.queryPlan(std::string(bulletin::source_queries::Q_DemonstrativoCreditoICMS)))
            if (step == "SCAN TE")
                return true;
        return false;
    }
};

TEST_F(StatisticsUpkeep, TheSessionThatAddedTheRowsGathersThemAsItCloses) {
    auto installation = server::openInstallation(directory());
    {
        ora::Session adding(installation);
        addTaxRows(adding);
        EXPECT_TRUE(readsTheTaxRowsWhole(adding));  // as gathered before the rows
    }
    ora::Session after(installation);
    EXPECT_FALSE(readsTheTaxRowsWhole(after));
}

TEST_F(StatisticsUpkeep, StatisticsLeftStaleAreGatheredWhenTheInstallationOpens) {
    {
        auto installation = server::openInstallation(directory());
        ora::Session writer(installation);
        {
            ora::Session adding(installation);
            addTaxRows(adding);
            writer.beginTransaction();  // holds the writers' lock while the adding session closes
        }
        writer.rollback();
        ora::Session after(installation);
        EXPECT_TRUE(readsTheTaxRowsWhole(after));
    }
    // Read-only, it opens as it stands.
    EXPECT_EQ(ora::testing::readOnlyRun([&] {
                  ora::Session session(server::openInstallation(directory()));
                  return std::string(readsTheTaxRowsWhole(session) ? "whole" : "by day");
              }),
              "whole");
    ora::Session opened(server::openInstallation(directory()));
    EXPECT_FALSE(readsTheTaxRowsWhole(opened));
}

}  // namespace
