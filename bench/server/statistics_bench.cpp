// Planner statistics that follow the data, on demo data directories that then get the rows of
// daily use that the demo leaves out (server::addDailyUseHistory: a tax row of every entry
// invoice, and on the history before the last month the bulletins' certificates and printable
// rows), a ten-year one against a one-month one (the baseline).
//
// StaleQuery / FreshQuery: the ICMS credit statement's day query (Q_DemonstrativoCreditoICMS),
// each side alternating, on the session that added the rows while it is still open (the
// statistics as the demo gathered them, before the rows: what every plan saw before the engine
// gathered them again) and on a session opened after that one closed (the statistics as the
// engine keeps them); "ratio" is the ten-year time over the one-month time (the goal: at most
// 1.5).
//
// What the engine's upkeep of the statistics costs, in milliseconds of the calling thread's CPU:
// "..._refresh_at_close_ms" (FreshQuery), closing the session that added the rows (every table
// counted, the stale ones' statistics gathered again); "check_at_close_ms" (Cost), closing a
// session that changed one row (every table counted, nothing gathered); "open_ms" (Cost), opening
// the data directory as the host and the shell do (every table counted, the schemas' indexes
// looked up, the packages registered).
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "bench/platform/oracle/temporary_folder.h"
#include "bench/server/day_query.h"
#include "bulletin_figures/source_queries.h"
#include "platform/oracle/server.h"
#include "server/demo.h"
#include "server/installation.h"

namespace {

namespace demo = server::demo;

double threadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

template <typename Work>
double millisecondsOf(Work&& work) {
    const double start = threadSeconds();
    work();
    return (threadSeconds() - start) * 1000;
}

// One side: a demo data directory, the session that added the daily-use rows (open until
// closeAdding) and a session opened after it closed.
class Side {
  public:
    Side(const std::string& directory, server::DemoSize size)
        : directory_(directory), installation_(server::createDemoInstallation(directory, size)) {
        adding_ = std::make_unique<ora::Session>(installation_);
        server::addDailyUseHistory(*adding_);
    }

    ora::Session& adding() { return *adding_; }
    double closeAdding() {
        return millisecondsOf([&] { adding_.reset(); });
    }
    ora::Session& fresh() {
        if (!fresh_)
            fresh_ = std::make_unique<ora::Session>(installation_);
        return *fresh_;
    }
    double closeAfterOneChange() {
        auto session = std::make_unique<ora::Session>(installation_);
        session->execute(
            "UPDATE ZELNA_PEC.BOLETIM_ABATE SET OBSERVACAO = OBSERVACAO"
            " WHERE ID_BOLETIM_ABATE = (SELECT MIN(ID_BOLETIM_ABATE)"
            " FROM ZELNA_PEC.BOLETIM_ABATE)");
        return millisecondsOf([&] { session.reset(); });
    }
    double open() const {
        return millisecondsOf([&] { server::openInstallation(directory_); });
    }

  private:
    std::string directory_;
    std::shared_ptr<ora::Installation> installation_;
    std::unique_ptr<ora::Session> adding_, fresh_;
};

struct Sides {
    bench::TemporaryFolder folder{"zelna-statistics-bench"};
    Side month{folder.path() + "/month", server::DemoSize::Month};
    Side tenYears{folder.path() + "/ten-years", server::DemoSize::TenYears};
};

Sides& sides() {
    static Sides made;
    return made;
}

ora::Binds dayBinds() {
    const auto day = demo::kComplementaryInvoiceDay;
    return {{"DATA", server::dateOf(day.year, day.month, day.day)},
            {"CODIGO_EMPRESA", demo::kCompanySaoPaulo},
            {"TIPO_ABATE", "P"},
            {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 1},
            {"ESPECIE", demo::kGroupBovinos},
            {"UF", "SP"}};
}

void TenYearsAgainstOneMonth(benchmark::State& state, ora::Session& month, ora::Session& tenYears) {
    bench::compareDayQuery(state, month, tenYears,
                           std::string(bulletin::source_queries::Q_DemonstrativoCreditoICMS),
                           dayBinds());
}

void StaleQuery(benchmark::State& state) {
    TenYearsAgainstOneMonth(state, sides().month.adding(), sides().tenYears.adding());
}

void FreshQuery(benchmark::State& state) {
    Sides& both = sides();
    const double month = both.month.closeAdding(), tenYears = both.tenYears.closeAdding();
    TenYearsAgainstOneMonth(state, both.month.fresh(), both.tenYears.fresh());
    state.counters["one_month_refresh_at_close_ms"] = month;
    state.counters["ten_years_refresh_at_close_ms"] = tenYears;
}

void Cost(benchmark::State& state, bool tenYears) {
    Side& side = tenYears ? sides().tenYears : sides().month;
    double closing = 0, opening = 0;
    for (auto _ : state) {
        closing += side.closeAfterOneChange();
        opening += side.open();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["check_at_close_ms"] = closing / n;
    state.counters["open_ms"] = opening / n;
}

BENCHMARK(StaleQuery)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(FreshQuery)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cost, OneMonth, false)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cost, TenYears, true)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
