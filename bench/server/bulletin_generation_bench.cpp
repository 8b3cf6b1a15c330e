// Generating one day's bulletins on a one-month demo installation (the baseline) and on a
// ten-year one: the cost follows the day's rows, so the ratio stays close to 1. Each iteration
// generates the day inside a transaction and rolls it back.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/demo_installations.h"
#include "platform/oracle/server.h"
#include "server/demo.h"

namespace {

namespace demo = server::demo;

double baselineSeconds = 0;

double generateDay(benchmark::State& state, server::DemoSize size) {
    ora::Session session(bench::demoInstallation(size));
    const ora::Date day = server::dateOf(demo::kTwoGroupsDay.year, demo::kTwoGroupsDay.month,
                                         demo::kTwoGroupsDay.day);
    const ora::Binds binds{{"DATA", day}, {"EMPRESA", demo::kCompanySaoPaulo}};
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        session.beginTransaction();
        session.execute(
            "BEGIN ZELNA_PEC.PKG_BOLETIM_ABATE.GERAR_BOLETIM_ABATE(:DATA, :EMPRESA, 1, 'P'); END;",
            binds);
        session.rollback();
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / static_cast<double>(state.iterations());
}

void GenerateDayOnOneMonth(benchmark::State& state) {
    baselineSeconds = generateDay(state, server::DemoSize::Month);
}

void GenerateDayOnTenYears(benchmark::State& state) {
    double seconds = generateDay(state, server::DemoSize::TenYears);
    if (baselineSeconds > 0)
        state.counters["ratio_to_one_month"] = seconds / baselineSeconds;
}

BENCHMARK(GenerateDayOnOneMonth)->Unit(benchmark::kMicrosecond);
BENCHMARK(GenerateDayOnTenYears)->Unit(benchmark::kMicrosecond);

}  // namespace
