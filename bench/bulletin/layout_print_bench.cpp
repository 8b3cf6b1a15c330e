// Printing one day's bulletin to PDF as a report layout (the server's fill of the report rows,
// the layout's queries, the movement, pagination and the PDF writer) on a one-month demo
// installation (the baseline) and on a ten-year one, the two sides alternating; "ratio" is the
// ten-year time over the one-month time (the goal: close to 1, the cost following the day's rows
// and not the years of history). Each print starts from a bulletin without report rows, so the
// fill runs every time.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <chrono>
#include <string>

#include "bench/alternating_sides.h"
#include "bench/bulletin/bench_connection.h"
#include "bench/demo_installations.h"
#include "bench/gui_application.h"
#include "bulletin/bulletin_layouts.h"
#include "platform/db/database.h"
#include "platform/report/output.h"
#include "server/demo.h"

namespace {

using bench::BenchConnection;

// Prints the day's bulletin through the layouts' database, which adopts the side's connection
// (so each side keeps its prepared queries); returns the seconds of the print.
double printDay(db::TDatabase& layoutsDatabase, BenchConnection& side) {
    const SlaughterScope bulletin = bench::dayBulletin(side.database());
    side.database().Execute("DELETE FROM ZELNA_PEC.REL_BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :B",
                            {{"B", bulletin.bulletin}});
    layoutsDatabase.SetHandle(side.database().Handle());
    const auto start = std::chrono::steady_clock::now();
    {
        BulletinLayouts layouts(bulletin);
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        report::writePdf(layouts.load().prepare(), pdf);
        benchmark::DoNotOptimize(pdf.size());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    layoutsDatabase.SetHandle(nullptr);
    return elapsed.count();
}

void TenYearsAgainstOneMonth(benchmark::State& state) {
    bench::ensureApplication();
    BenchConnection month("BENCH_MONTH", bench::demoInstallation(server::DemoSize::Month));
    BenchConnection tenYears("BENCH_TEN_YEARS",
                             bench::demoInstallation(server::DemoSize::TenYears));
    db::TDatabase layoutsDatabase("Data_Base");
    // A print on each side first prepares the queries and loads the fonts.
    bench::alternateSides(state, month, tenYears,
                          [&](BenchConnection& side) { return printDay(layoutsDatabase, side); });
}

BENCHMARK(TenYearsAgainstOneMonth)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
