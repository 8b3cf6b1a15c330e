// On ten years of history, with the rows that daily use adds besides the demo's (the tax rows of
// every invoice, the bulletins' certificates and printable rows) and the statistics as the engine
// keeps them, every query of the source-query catalogue reaches the rows of the day or key it
// filters by through an index on that day or key, and reads no table that grows with the history
// whole, by the planner's own account of its plan.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "bulletin_figures/source_queries.h"
#include "platform/oracle/server.h"
#include "server/calendar.h"
#include "server/demo.h"
#include "server/schema.h"
#include "tests/server/whole_reads.h"

namespace {

namespace queries = bulletin::source_queries;

// The day or key that a query filters by: the column, as the query's alias (or unaliased table)
// names its table. An empty alias: the query filters by nothing and reads no history.
struct Filter {
    std::string_view query;
    std::string alias;
    std::string column;
};

const Filter kFilters[] = {
    {"Q_CertificadoII", "BOLETIM_ABATE_CERTIFICADO", "ID_BOLETIM_ABATE"},
    {"Q_CertificadoIV", "BOLETIM_ABATE_CERTIFICADO", "ID_BOLETIM_ABATE"},
    {"Q_Entradas", "ORDEM_COMPRA_GADO", "DATA_ABATE"},
    {"Q_BoletimAnterior", "BOLETIM_ABATE", "NUMERO"},
    {"Q_MesmaUF", "NE", "DATA_EMISSAO"},
    {"Q_OutrasUF", "NE", "DATA_EMISSAO"},
    {"Q_RelBoletimAbate", "REL_BOLETIM_ABATE", "ID_BOLETIM_ABATE"},
    {"Q_Localidade", "", ""},
    {"Q_EspecieGado", "", ""},
    {"Q_RelDemonstICMS", "R", "ID_BOLETIM_ABATE"},
    {"Q_ExisteRelBoletimAbate", "REL_BOLETIM_ABATE", "ID_BOLETIM_ABATE"},
    {"Q_For_Empresa", "BA", "ID_BOLETIM_ABATE"},
    {"Q_For_OutraUF", "R", "ID_BOLETIM_ABATE"},
    {"Q_LayoutBoletim", "PARAMETROS", "CODIGO_EMPRESA"},
    {"Q_MovimentacaoEntradas", "OC", "DATA_ABATE"},
    {"Q_Concatena_NFP", "OCG", "ID_ORDEM_COMPRA_GADO"},
    {"Q_CreditoOutrasUF", "NE", "SEQUENCIAL_NOTA_ENTRADA"},
    {"Q_ExisteRelDemonstrativoICMS", "REL_DEMONSTRATIVO_ICMS", "ID_BOLETIM_ABATE"},
    {"Q_For_DemonstrativoCreditoICMS", "RD", "ID_BOLETIM_ABATE"},
    {"Q_DemonstrativoCreditoICMS", "NE", "DATA_EMISSAO"},
    {"Q_Especies", "OCG", "ID_ORDEM_COMPRA_GADO"},
    {"Q_EspeciesUF", "OCG", "ID_ORDEM_COMPRA_GADO"},
    {"Q_ContaBoletins", "B", "DATA"},
};

const Filter* filterOf(std::string_view query) {
    for (const Filter& filter : kFilters)
        if (filter.query == query)
            return &filter;
    return nullptr;
}

std::vector<std::string> splitTopLevel(const std::string& list) {
    std::vector<std::string> items(1);
    int depth = 0;
    for (char c : list) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (c == ',' && depth == 0)
            items.emplace_back();
        else if (c != ' ' && c != '\n')
            items.back() += c;
    }
    return items;
}

// The columns of every index of the schemas, as their DDL writes them ("TRUNC(DATA_EMISSAO)").
std::map<std::string, std::vector<std::string>> indexColumns() {
    std::map<std::string, std::vector<std::string>> columns;
    const std::regex index(R"(CREATE\s+(?:UNIQUE\s+)?INDEX\s+(\S+)\s+ON\s+\S+\s*\(([^;]*)\)\s*;)");
    for (const char* script : {server::kSchemaCompany, server::kSchemaPlaces,
                               server::kSchemaPurchases, server::kSchemaBulletin}) {
        const std::string text(script);
        for (std::sregex_iterator it(text.begin(), text.end(), index), end; it != end; ++it)
            columns[(*it)[1]] = splitTopLevel((*it)[2]);
    }
    return columns;
}

// The columns (or expressions) that a plan step's index search is bounded by: "SEARCH NE USING
// INDEX IX (<expr>=? AND DATA>?)" bounds alias NE by the index's expression and DATA.
std::vector<std::string> searchBounds(const std::string& step, const std::string& alias,
                                      const std::map<std::string, std::vector<std::string>>& ix) {
    std::smatch found;
    if (!std::regex_search(
            step, found,
            std::regex("^SEARCH " + alias + R"( USING (?:COVERING )?INDEX (\S+) \(([^()]*)\))")))
        return {};
    std::vector<std::string> expressions;
    if (const auto it = ix.find(found[1]); it != ix.end())
        for (const std::string& column : it->second)
            if (column.find('(') != std::string::npos)
                expressions.push_back(column);
    std::vector<std::string> bounds;
    std::size_t nextExpression = 0;
    const std::string terms = found[2];
    const std::regex term(R"((<expr>|[A-Za-z_0-9]+)(?:>=|<=|=|>|<)\?)");
    for (std::sregex_iterator it(terms.begin(), terms.end(), term), end; it != end; ++it) {
        const std::string column = (*it)[1];
        bounds.push_back(column != "<expr>"                    ? column
                         : nextExpression < expressions.size() ? expressions[nextExpression++]
                                                               : column);
    }
    return bounds;
}

// The rows a query gives.
int rowCount(ora::Session& session, const std::string& sql, const ora::Binds& binds) {
    auto cursor = session.execute(sql, binds);
    int count = 0;
    while (cursor->next())
        ++count;
    return count;
}

TEST(SourceQueryPlans, EveryQueryReachesItsDayOrKeyThroughAnIndexAndReadsNoHistoryWhole) {
    auto month = server::inMemoryDemoInstallation(server::DemoSize::Month);
    auto tenYears = server::inMemoryDemoInstallation(server::DemoSize::TenYears);
    {
        ora::Session adding(tenYears);
        server::addDailyUseHistory(adding);
    }  // its close gathers the statistics of the rows it added, as the engine keeps them
    ora::Session session(tenYears);
    const auto indexes = indexColumns();
    plans::GrowingTables growing(month, tenYears);
    for (const auto& query : queries::kAll) {
        SCOPED_TRACE(std::string(query.name));
        const Filter* filter = filterOf(query.name);
        ASSERT_NE(filter, nullptr) << "name the day or key that the query filters by";
        if (!filter->alias.empty()) {
            EXPECT_TRUE(std::regex_search(std::string(query.text),
                                          std::regex("(\\b" + filter->alias + "\\.|[\\s(])" +
                                                     filter->column + "\\)?\\s*(=|BETWEEN)\\s*:")))
                << "the query does not filter by " << filter->alias << "." << filter->column;
        }
        const std::vector<std::string> plan = session.queryPlan(std::string(query.text));
        bool indexed = false;
        for (const std::string& step : plan)
            if (!filter->alias.empty())
                for (const std::string& bound : searchBounds(step, filter->alias, indexes))
                    indexed = indexed || bound == filter->column ||
                              bound == "TRUNC(" + filter->column + ")";
        for (const auto& [table, step] : plans::tablesReadWhole(plan, query.text))
            EXPECT_FALSE(growing.grows(table)) << step << " reads every row of " << table;
        EXPECT_TRUE(filter->alias.empty() || indexed)
            << "no index on " << filter->alias << "." << filter->column << " bounds the search";
    }
}

// On ten years of history, section I with its day written as the ranges a user writes (BETWEEN,
// ">=" and "<=", IN; of binds or literals, the column on either side) reads the day's entries
// first, through their day, as with "=", and finds the same rows.
TEST(SourceQueryPlans, ADayRangeReadsTheDaysEntriesFirst) {
    auto installation = server::inMemoryDemoInstallation(server::DemoSize::TenYears);
    ora::Session session(installation);
    const auto day = server::demo::kManySpeciesRowsDay;
    const ora::Date date = server::dateOf(day.year, day.month, day.day);
    const ora::Binds binds = {{"DATA", date},
                              {"ATE", date},
                              {"OUTRO", server::dateOf(day.year + 20, day.month, day.day)},
                              {"CODIGO_EMPRESA", server::demo::kCompanySaoPaulo},
                              {"TIPO_ABATE", "P"},
                              {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 1},
                              {"ESPECIE", server::demo::kGroupBovinos},
                              {"UF", "SP"}};
    const auto rows = [&](const std::string& sql) { return rowCount(session, sql, binds); };
    const int expected = rows(std::string(queries::Q_MesmaUF));
    ASSERT_GT(expected, 0);
    const std::string bound = "TRUNC(NE.DATA_EMISSAO) = :DATA";
    const auto twoDigits = [](int n) {
        std::string digits = n < 10 ? "0" : "";
        digits += std::to_string(n);
        return digits;
    };
    const std::string literal = "TO_DATE('" + twoDigits(day.day) + "/" + twoDigits(day.month) +
                                "/" + std::to_string(day.year) + "', 'DD/MM/YYYY')";
    const std::string truncated = "TRUNC(NE.DATA_EMISSAO)";
    for (const std::string& form :
         {truncated + " BETWEEN :DATA AND :ATE",
          truncated + " >= :DATA AND " + truncated + " <= :ATE",
          ":DATA <= " + truncated + " AND " + truncated + " < :ATE + 1",
          truncated + " IN (:DATA, :OUTRO)", truncated + " BETWEEN " + literal + " AND " + literal,
          truncated + " >= " + literal + " AND " + truncated + " <= " + literal,
          literal + " <= " + truncated + " AND " + literal + " >= " + truncated,
          truncated + " IN (" + literal + ", :OUTRO)"}) {
        SCOPED_TRACE(form);
        std::string sql(queries::Q_MesmaUF);
        sql.replace(sql.find(bound), bound.size(), form);
        const auto plan = session.queryPlan(sql);
        ASSERT_GE(plan.size(), 2u);
        EXPECT_TRUE(
            plan[1].rfind("SEARCH NE USING INDEX ZELNA_MAT.IX_NOTA_ENTRADA_DIA (<expr>", 0) == 0 ||
            plan[1] == "MULTI-INDEX OR")
            << plan[1];
        EXPECT_EQ(rows(sql), expected);
    }
}

// The translation of TRUNC(date column) = value keeps the column visible to a plain index on it.
TEST(SourceQueryPlans, TheDayOfATruncatedDateIsARangeOnTheColumnsIndex) {
    auto installation = server::inMemoryDemoInstallation(server::DemoSize::Month);
    ora::Session session(installation);
    const auto plan = session.queryPlan(
        "SELECT ID_ORDEM_COMPRA_GADO FROM ZELNA_PEC.ORDEM_COMPRA_GADO"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND TRUNC(DATA_ABATE) = :DATA");
    ASSERT_FALSE(plan.empty());
    EXPECT_NE(plan[0].find("IX_ORDEM_COMPRA_ABATE (CODIGO_EMPRESA=? AND DATA_ABATE>? AND "
                           "DATA_ABATE<?)"),
              std::string::npos)
        << plan[0];
}

// A day written as any expression of one value for every row (a function of literals, the date
// of the statement) reaches the whole days of the history's entries through their index, as a
// bind does, and finds the same entries; a day query of the bulletin so written too.
TEST(SourceQueryPlans, ADayWrittenAsAConstantExpressionReachesTheWholeDaysIndex) {
    auto installation = server::inMemoryDemoInstallation(server::DemoSize::Month);
    ora::Session session(installation);
    const auto day = server::demo::kManySpeciesRowsDay;
    const ora::Binds binds = {{"DATA", server::dateOf(day.year, day.month, day.day)},
                              {"CODIGO_EMPRESA", server::demo::kCompanySaoPaulo},
                              {"TIPO_ABATE", "P"},
                              {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 1},
                              {"ESPECIE", server::demo::kGroupBovinos},
                              {"UF", "SP"},
                              {"NADA", ora::Value()}};
    const auto rows = [&](const std::string& sql) { return rowCount(session, sql, binds); };
    const auto searchesTheDays = [&](const std::string& sql) {
        for (const std::string& step : session.queryPlan(sql))
            if (step.rfind("SEARCH NE USING INDEX ZELNA_MAT.IX_NOTA_ENTRADA_DIA (<expr>=?)", 0) ==
                0)
                return true;
        return false;
    };
    const std::string entries =
        "SELECT NE.SEQUENCIAL_NOTA_ENTRADA FROM ZELNA_MAT.NOTA_ENTRADA NE "
        "WHERE TRUNC(NE.DATA_EMISSAO) = ";
    const int expected = rows(entries + ":DATA");
    ASSERT_GT(expected, 0);
    const char* const days[] = {
        "TO_DATE('14/01/2025', 'DD/MM/YYYY')",
        "TO_DATE('2025-01-13', 'YYYY-MM-DD') + 1",
        "TRUNC(TO_DATE('14/01/2025 17:30', 'DD/MM/YYYY HH24:MI'))",
        "ADD_MONTHS(LAST_DAY(TO_DATE('01/12/2024', 'DD/MM/YYYY')), 1) - 17",
        "NVL(:NADA, TO_DATE('14/01/2025', 'DD/MM/YYYY'))",
    };
    for (const char* dayExpression : days) {
        SCOPED_TRACE(dayExpression);
        EXPECT_TRUE(searchesTheDays(entries + dayExpression));
        EXPECT_EQ(rows(entries + dayExpression), expected);
    }
    EXPECT_TRUE(searchesTheDays(entries + "TRUNC(SYSDATE)"));
    EXPECT_TRUE(searchesTheDays(
        "SELECT COUNT(*) FROM ZELNA_MAT.NOTA_ENTRADA NE WHERE TO_DATE('14/01/2025', "
        "'DD/MM/YYYY') = TRUNC(NE.DATA_EMISSAO)"));

    std::string sectionI(queries::Q_MesmaUF);
    const std::string bind = "TRUNC(NE.DATA_EMISSAO) = :DATA";
    sectionI.replace(sectionI.find(bind), bind.size(),
                     "TRUNC(NE.DATA_EMISSAO) = TO_DATE('14/01/2025','DD/MM/YYYY')");
    EXPECT_TRUE(searchesTheDays(sectionI));
    EXPECT_EQ(rows(sectionI), rows(std::string(queries::Q_MesmaUF)));
}

}  // namespace
