// Printing one day's bulletin to PDF as a report layout (the server's fill of the report rows,
// the layout's queries, the movement, pagination and the PDF writer) on a one-month demo
// installation (the baseline) and on a ten-year one; "ratio_to_one_month" is the ten-year time
// over the one-month time (the goal: close to 1, the cost following the day's rows and not the
// years of history). Each iteration starts from a bulletin without report rows, so the fill runs
// every time.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <chrono>

#include "bench/demo_installations.h"
#include "bench/gui_application.h"
#include "bulletin/bulletin_layouts.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/report/output.h"
#include "server/demo.h"

namespace {

namespace demo = server::demo;

// The module's database on the installation, as the operator of company 1.
class BenchDatabase {
  public:
    explicit BenchDatabase(std::shared_ptr<ora::Installation> installation) {
        db::registerServer(kServer, std::move(installation));
        database_.LoginPrompt = false;
        database_.Params.SetText("SERVER NAME=BENCHDEMO\nUSER NAME=OPERADOR");
        database_.Open();
        database_.Execute("BEGIN ZELNA.SET_NLS_PARAMETERS; END;");
        database_.Execute("BEGIN ZELNA.PKG_ZELNA.SET_EMPRESA(1); END;");
    }
    ~BenchDatabase() {
        database_.Close();
        db::unregisterServer(kServer);
    }
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    db::TDatabase& database() { return database_; }

  private:
    static constexpr const char* kServer = "BENCHDEMO";
    db::TDatabase database_{"Data_Base"};
};

// Company 1's own bulletin of the zero-quantity day, which every size holds.
SlaughterScope dayBulletin(db::TDatabase& database) {
    auto row = database.Execute(
        "SELECT ID_BOLETIM_ABATE, DATA, CODIGO_EMPRESA, ID_GRUPO_ESPECIE, AGRUPADO_GRUPO_ESPECIE,"
        "       TIPO_ABATE"
        "  FROM ZELNA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1 AND DATA = :D"
        "   AND TIPO_ABATE = 'P'",
        {{"D", server::dateOf(demo::kZeroQuantityItemDay.year, demo::kZeroQuantityItemDay.month,
                              demo::kZeroQuantityItemDay.day)}});
    row->next();
    SlaughterScope bulletin;
    bulletin.bulletin = row->value(0);
    bulletin.date = row->value(1);
    bulletin.company = row->value(2);
    bulletin.group = row->value(3);
    bulletin.grouped = static_cast<int>(row->value(4).number());
    bulletin.type = row->value(5).text();
    return bulletin;
}

double baselineSeconds = 0;

double printDay(benchmark::State& state, server::DemoSize size) {
    bench::ensureApplication();
    BenchDatabase data(bench::demoInstallation(size));
    const SlaughterScope bulletin = dayBulletin(data.database());
    std::chrono::duration<double> elapsed{};
    for (auto _ : state) {
        data.database().Execute(
            "DELETE FROM ZELNA_PEC.REL_BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :B",
            {{"B", bulletin.bulletin}});
        const auto start = std::chrono::steady_clock::now();
        BulletinLayouts layouts(bulletin);
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        report::writePdf(layouts.load().prepare(), pdf);
        benchmark::DoNotOptimize(pdf.size());
        elapsed += std::chrono::steady_clock::now() - start;
    }
    return elapsed.count() / static_cast<double>(state.iterations());
}

void PrintDayOnOneMonth(benchmark::State& state) {
    baselineSeconds = printDay(state, server::DemoSize::Month);
}

void PrintDayOnTenYears(benchmark::State& state) {
    const double seconds = printDay(state, server::DemoSize::TenYears);
    if (baselineSeconds > 0)
        state.counters["ratio_to_one_month"] = seconds / baselineSeconds;
}

BENCHMARK(PrintDayOnOneMonth)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PrintDayOnTenYears)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
