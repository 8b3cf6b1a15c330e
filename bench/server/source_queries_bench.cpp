// The bulletin's three day queries (sections I and III and the ICMS credit statement) for the
// same day and the same rows on a one-month demo installation (the baseline) and on a ten-year
// one, the two sides alternating; "ratio" is the ten-year time over the one-month time (the
// goal: at most 1.5, the cost following the day's rows and not the years of history). Section I
// runs too with its day written as TO_DATE of a literal instead of a bind, and as the day ranges
// a user writes: BETWEEN two days, ">=" and "<=" on them, and IN two days (the second without rows
// in either installation), each with binds and with literals, and with the column on the right.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/demo_installations.h"
#include "bench/server/day_query.h"
#include "bulletin_figures/source_queries.h"
#include "platform/oracle/server.h"
#include "server/demo.h"

namespace {

namespace demo = server::demo;
namespace queries = bulletin::source_queries;

// Company 1's grouped bovine bulletin of the day with many section I rows.
ora::Binds dayBinds() {
    const auto day = demo::kManySpeciesRowsDay;
    return {{"DATA", server::dateOf(day.year, day.month, day.day)},
            {"CODIGO_EMPRESA", demo::kCompanySaoPaulo},
            {"TIPO_ABATE", "P"},
            {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 1},
            {"ESPECIE", demo::kGroupBovinos},
            {"UF", "SP"},
            {"ATE", server::dateOf(day.year, day.month, day.day)},
            {"DIA_SEM_NOTAS", server::dateOf(day.year + 20, day.month, day.day)}};
}

void TenYearsAgainstOneMonth(benchmark::State& state, std::string_view sql) {
    ora::Session month(bench::demoInstallation(server::DemoSize::Month));
    ora::Session tenYears(bench::demoInstallation(server::DemoSize::TenYears));
    bench::compareDayQuery(state, month, tenYears, std::string(sql), dayBinds());
}

// Section I's query with its condition on the day written as `condition`.
std::string sectionIWithDay(const std::string& condition) {
    const std::string bound = "TRUNC(NE.DATA_EMISSAO) = :DATA";
    std::string sql(queries::Q_MesmaUF);
    sql.replace(sql.find(bound), bound.size(), condition);
    return sql;
}

// The day, or the day after it, as TO_DATE('dd/mm/yyyy', 'DD/MM/YYYY') of the bound day.
std::string literalDay(int after = 0) {
    const auto day = demo::kManySpeciesRowsDay;
    const auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return "TO_DATE('" + twoDigits(day.day) + "/" + twoDigits(day.month) + "/" +
           std::to_string(day.year + after) + "', 'DD/MM/YYYY')";
}

const std::string kDay = "TRUNC(NE.DATA_EMISSAO)";

// Section I with its day written as each form of a day or of a range of days, with binds and
// with literals, the column on either side.
const struct {
    const char* name;
    std::string condition;
} kDayForms[] = {
    {"TO_DATE", kDay + " = " + literalDay()},
    {"BETWEEN", kDay + " BETWEEN :DATA AND :ATE"},
    {"AtLeastAtMost", kDay + " >= :DATA AND " + kDay + " <= :ATE"},
    {"IN", kDay + " IN (:DATA, :DIA_SEM_NOTAS)"},
    {"BETWEEN_TO_DATE", kDay + " BETWEEN " + literalDay() + " AND " + literalDay()},
    {"AtLeastAtMost_TO_DATE",
     kDay + " >= " + literalDay() + " AND " + kDay + " <= " + literalDay()},
    {"IN_TO_DATE", kDay + " IN (" + literalDay() + ", " + literalDay(20) + ")"},
    {"ColumnOnTheRight", ":DATA <= " + kDay + " AND :ATE >= " + kDay},
    {"ColumnOnTheRight_TO_DATE", literalDay() + " = " + kDay},
};

BENCHMARK_CAPTURE(TenYearsAgainstOneMonth, Q_MesmaUF, queries::Q_MesmaUF)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
// Q_MesmaUF_TO_DATE ... Q_MesmaUF_ColumnOnTheRight_TO_DATE.
const bool registered = [] {
    for (const auto& form : kDayForms)
        benchmark::RegisterBenchmark(
            ("TenYearsAgainstOneMonth/Q_MesmaUF_" + std::string(form.name)).c_str(),
            [sql = sectionIWithDay(form.condition)](benchmark::State& state) {
                TenYearsAgainstOneMonth(state, sql);
            })
            ->Iterations(20)
            ->Unit(benchmark::kMillisecond);
    return true;
}();
BENCHMARK_CAPTURE(TenYearsAgainstOneMonth, Q_OutrasUF, queries::Q_OutrasUF)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TenYearsAgainstOneMonth, Q_DemonstrativoCreditoICMS,
                  queries::Q_DemonstrativoCreditoICMS)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
