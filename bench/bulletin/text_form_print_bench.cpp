// Printing one day's bulletin as its pre-printed text form ("Imprimir &Boletim" with "Imprime
// Layout Formulário" unchecked: the day's source rows, the certificates and the movement read,
// the section items computed and the form typed up to the preview) on a one-month demo
// installation (the baseline) and on a ten-year one, the two sides alternating; "ratio" is the
// ten-year time over the one-month time (the goal: at most 1.5, the cost following the day's rows
// and not the years of history). Each print is made from a bulletin window opened on the side's
// connection and listing the day; only the click is timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <stdexcept>

#include "bench/alternating_sides.h"
#include "bench/bulletin/bench_connection.h"
#include "bench/demo_installations.h"
#include "bench/gui_application.h"
#include "bulletin/u_boletim_abate.h"
#include "platform/db/database.h"
#include "platform/ui/robot.h"
#include "server/calendar.h"
#include "server/demo.h"

namespace {

using bench::BenchConnection;

// Types the day's bulletin through a window of the side's connection; returns the seconds of
// the print.
double printDay(db::TDatabase& windowsDatabase, BenchConnection& side, ui::Robot& robot) {
    windowsDatabase.SetHandle(side.database().Handle());
    double seconds = 0;
    {
        TF_BoletimAbate window;
        window.Show();
        const server::CivilDate day = server::demo::kZeroQuantityItemDay;
        const QString shown = QString::fromStdString(
            server::formatDate(server::dateOf(day.year, day.month, day.day)));
        robot.type(&window, "AdrockDateTimeEdit1", shown);
        robot.type(&window, "AdrockDateTimeEdit2", shown);
        robot.choose(&window, "RadioGroup1", "Próprio");
        robot.click(&window, "B_Localiza");
        const double bulletin = bench::dayBulletin(side.database()).bulletin.number();
        db::TQuery& list = window.MainTable;
        int row = 0;
        for (list.First();
             !list.Eof() && list.FieldByName("ID_BOLETIM_ABATE").AsFloat() != bulletin; list.Next())
            ++row;
        robot.chooseInGrid(&window, "DBGrid1", row, 0);
        window.CheckBox1->setChecked(false);
        std::optional<textprint::TextDocument> typed;
        window.RDprint1.showPreview = [&typed](const textprint::TextDocument& document,
                                               const textprint::TRDprint&) { typed = document; };
        const auto start = std::chrono::steady_clock::now();
        robot.click(&window, "B_ImprimeBoletim");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        window.RDprint1.showPreview = {};
        if (!typed || typed->pages().empty())
            throw std::runtime_error("the text form reached no preview");
    }
    windowsDatabase.SetHandle(nullptr);
    return seconds;
}

void TenYearsAgainstOneMonth(benchmark::State& state) {
    bench::ensureApplication();
    BenchConnection month("BENCH_MONTH", bench::demoInstallation(server::DemoSize::Month));
    BenchConnection tenYears("BENCH_TEN_YEARS",
                             bench::demoInstallation(server::DemoSize::TenYears));
    db::TDatabase windowsDatabase("Data_Base");
    ui::Robot robot;
    // A print on each side first prepares the queries and loads the fonts.
    bench::alternateSides(state, month, tenYears, [&](BenchConnection& side) {
        return printDay(windowsDatabase, side, robot);
    });
}

BENCHMARK(TenYearsAgainstOneMonth)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
