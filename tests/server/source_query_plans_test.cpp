// On a year of history, the planner reaches every table that grows with the history through an
// index on the date or key the source query filters by: no query of the catalogue scans such a
// table whole, by the planner's own account of its plan.
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "bulletin/source_queries.h"
#include "platform/oracle/server.h"
#include "server/demo.h"

namespace {

namespace queries = bulletin::source_queries;

double rowsOf(ora::Session& session, const std::string& table) {
    auto count = session.execute("SELECT COUNT(*) FROM " + table);
    count->next();
    return count->value(0).number();
}

// The qualified table that an alias (or an unaliased table's own name) names in the query.
std::string tableOf(std::string_view sql, const std::string& alias) {
    const std::string text(sql);
    std::smatch found;
    if (std::regex_search(text, found,
                          std::regex("(ZELNA_[A-Z]+\\.[A-Z_]+)\\s+" + alias + "\\b")) ||
        std::regex_search(text, found, std::regex("(ZELNA_[A-Z]+\\." + alias + ")\\b")))
        return found[1];
    return {};
}

TEST(SourceQueryPlans, EveryTableThatGrowsWithTheHistoryIsReachedThroughAnIndex) {
    auto month = server::inMemoryDemoInstallation(server::DemoSize::Month);
    auto year = server::inMemoryDemoInstallation(server::DemoSize::Year);
    ora::Session monthSession(month), session(year);
    std::map<std::string, bool> grows;  // more than twice the rows of one month
    const std::regex scan("^SCAN ([A-Za-z_0-9]+)");
    int searches = 0;
    for (const auto& query : queries::kAll) {
        SCOPED_TRACE(std::string(query.name));
        for (const std::string& step : session.queryPlan(std::string(query.text))) {
            searches += step.rfind("SEARCH ", 0) == 0;
            std::smatch found;
            if (!std::regex_search(step, found, scan) || found[1] == "CONSTANT" ||
                found[1] == "DUAL")
                continue;
            const std::string table = tableOf(query.text, found[1]);
            if (table.empty())
                continue;  // the rows of a subquery in FROM, whose own tables have steps
            if (!grows.count(table))
                grows[table] = rowsOf(session, table) > 2 * rowsOf(monthSession, table);
            EXPECT_FALSE(grows[table]) << step << " reads every row of " << table;
        }
    }
    EXPECT_GT(searches, 50);
}

TEST(SourceQueryPlans, TheDayOfATruncatedDateIsARangeOnTheColumnsIndex) {
    auto installation = server::inMemoryDemoInstallation(server::DemoSize::Month);
    ora::Session session(installation);
    bool ranged = false;
    for (const std::string& step : session.queryPlan(std::string(queries::Q_MesmaUF)))
        ranged = ranged || (step.find("IX_NOTA_ENTRADA_EMISSAO") != std::string::npos &&
                            step.find("DATA_EMISSAO>") != std::string::npos &&
                            step.find("DATA_EMISSAO<") != std::string::npos);
    EXPECT_TRUE(ranged);
}

}  // namespace
