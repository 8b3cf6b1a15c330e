// A 200-page listing written as PDF by the report layer, against drawing the same text items
// straight onto a PDF painter. The layer's run reports its time as a ratio of the direct run's.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "bench/gui_application.h"
#include "platform/report/output.h"
#include "platform/report/units.h"

namespace {

using namespace report;

constexpr int kPages = 200;
constexpr double kRowHeight = 5;

struct Listing {
    std::unique_ptr<Report> report = std::make_unique<Report>("Listagem");
    std::unique_ptr<TableRows> rows;
};

Listing makeListing() {
    Listing listing;
    listing.rows = std::make_unique<TableRows>(
        QStringList{"CODIGO", "NOME", "DATA", "QUANTIDADE", "VALOR", "PESO"});
    Report& r = *listing.report;
    const double width = r.page.bandWidth();
    Band& header = r.body().addBand(BandKind::PageHeader, "header", 15);
    header.add<Label>("title", QRectF(0, 2, width, 8), "Listagem de animais").font.pointSize = 14;
    Band& footer = r.body().addBand(BandKind::PageFooter, "footer", 10);
    footer.add<SystemData>("page", QRectF(width - 20, 2, 20, 5), SystemDataKind::PageNumber);
    Band& detail = r.body().addBand(BandKind::Detail, "detail", kRowHeight);
    detail.source = listing.rows.get();
    struct Column {
        const char* field;
        double left;
        double width;
        const char* format;
    };
    const Column columns[] = {{"CODIGO", 0, 15, "000000"},  {"NOME", 17, 60, ""},
                              {"DATA", 80, 20, ""},         {"QUANTIDADE", 102, 20, "#,0"},
                              {"VALOR", 124, 30, "#,0.00"}, {"PESO", 156, 30, "#,0.0"}};
    for (const Column& c : columns) {
        auto& text = detail.add<DataText>(c.field, QRectF(c.left, 0.5, c.width, 4),
                                          listing.rows.get(), c.field);
        text.displayFormat = c.format;
        text.font.pointSize = 8;
        if (*c.format)
            text.align = Align::Right;
    }
    const int perPage = static_cast<int>((297 - 20 - 15 - 10) / kRowHeight);
    for (int i = 0; i < kPages * perPage; ++i)
        listing.rows->addRow({i, QStringLiteral("Animal número %1 do lote").arg(i),
                              QDate(2026, 1, 1).addDays(i % 365), i % 40, i * 12.34, i * 0.75});
    return listing;
}

double& directSeconds() {
    static double seconds = 0;
    return seconds;
}

void BM_DirectPainter(benchmark::State& state) {
    bench::ensureApplication();
    Listing listing = makeListing();
    const PreparedReport prepared = listing.report->prepare();
    QTemporaryDir dir;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QPdfWriter writer(dir.filePath("direct.pdf"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        const double k = writer.resolution() / kMmPerInch;
        Font current;
        QFont font = toQFont(current);
        painter.setFont(font);
        double ascent = QFontMetricsF(font, &writer).ascent();
        for (std::size_t p = 0; p < prepared.pages.size(); ++p) {
            if (p > 0)
                writer.newPage();
            for (const TextItem* text : pageTexts(prepared.pages[p])) {
                if (!(text->font == current)) {
                    current = text->font;
                    font = toQFont(current);
                    painter.setFont(font);
                    ascent = QFontMetricsF(font, &writer).ascent();
                }
                painter.drawText(QPointF(text->rect.left() * k, text->rect.top() * k + ascent),
                                 text->text);
            }
        }
        painter.end();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    directSeconds() = total / static_cast<double>(state.iterations());
    state.counters["pages"] = static_cast<double>(prepared.pages.size());
}

void BM_ReportLayer(benchmark::State& state) {
    bench::ensureApplication();
    Listing listing = makeListing();
    QTemporaryDir dir;
    double total = 0;
    std::size_t pages = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const PreparedReport prepared = listing.report->prepare();
        writePdf(prepared, dir.filePath("layer.pdf"));
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        pages = prepared.pages.size();
    }
    state.counters["pages"] = static_cast<double>(pages);
    if (directSeconds() > 0)
        state.counters["ratio_to_direct"] =
            total / static_cast<double>(state.iterations()) / directSeconds();
}

BENCHMARK(BM_DirectPainter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReportLayer)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
