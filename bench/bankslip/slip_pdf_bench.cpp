// Slips written as PDF by the slip component (layout, fill, pagination and the report layer's PDF
// output), against a plain loop that draws the same page items straight onto a QPdfWriter; and
// bar codes built per second. The component's run reports its time as a ratio of the plain one.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "bankslip/wz_cobranca.h"
#include "bench/gui_application.h"
#include "platform/report/output.h"
#include "platform/report/preview_window.h"
#include "platform/report/units.h"

namespace {

// One bank 341 title with a beneficiary, a payer, dates, an amount, one instruction and the
// delivery receipt turned on, so each of those parts is laid out.
std::unique_ptr<TwzTitulo> makeTitle() {
    auto t = std::make_unique<TwzTitulo>();
    t->Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("341"));
    t->Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    t->Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
    t->Cedente.CodigoCedente = QStringLiteral("54321");
    t->Cedente.DigitoCodigoCedente = QStringLiteral("6");
    t->Cedente.Nome = QStringLiteral("Frigorífico Boa Vista Ltda");
    t->Sacado.Nome = QStringLiteral("Açougue São João");
    t->Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t->NossoNumero = QStringLiteral("12345678");
    t->Carteira = QStringLiteral("109");
    t->NumeroDocumento = QStringLiteral("NF4521");
    t->DataDocumento = dayCountOf(2025, 2, 20);
    t->DataVencimento = dayCountOf(2025, 3, 10);
    t->ValorDocumento = Currency::fromCents(123456);
    t->Instrucoes = {QStringLiteral("Não receber após 30 dias do vencimento")};
    t->ImprimeComprovanteEntrega = aSim;
    return t;
}

// The pages the component lays out for the title, as its preview receives them.
report::PreparedReport slipPages(TwzTitulo& title) {
    report::PreparedReport pages;
    // The handler captures the local report by reference. Clearing it after the preview stops a
    // later preview from writing into a report that no longer exists.
    report::setPreviewHandler(
        [&pages](const report::PreparedReport& prepared, const QString&) { pages = prepared; });
    title.Visualizar();
    report::setPreviewHandler({});
    return pages;
}

void drawPlain(QPdfWriter& writer, const report::PreparedReport& pages) {
    QPainter painter(&writer);
    // k converts the report's coordinates into the writer's device dots; it is resolution()
    // divided by report::kMmPerInch.
    const double k = writer.resolution() / report::kMmPerInch;
    const auto scaled = [k](const QRectF& r) {
        return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
    };
    for (std::size_t p = 0; p < pages.pages.size(); ++p) {
        // The writer starts with one page, so a new page is opened before every page except the
        // first.
        if (p > 0)
            writer.newPage();
        for (const report::Item& item : pages.pages[p].items) {
            if (const auto* text = std::get_if<report::TextItem>(&item)) {
                const QFont font = report::toQFont(text->font);
                painter.setFont(font);
                // drawText takes the baseline, so adding the ascent puts the top of the text at
                // the item's top edge.
                painter.drawText(
                    QPointF(text->rect.left() * k,
                            text->rect.top() * k + QFontMetricsF(font, &writer).ascent()),
                    text->text);
            } else if (const auto* line = std::get_if<report::LineItem>(&item)) {
                painter.setPen(QPen(Qt::black, line->pen.width * k));
                painter.drawLine(line->from * k, line->to * k);
            } else if (const auto* box = std::get_if<report::BoxItem>(&item)) {
                // Boxes are only filled, and a box without a valid colour is filled white.
                painter.fillRect(scaled(box->rect), box->fill.isValid() ? box->fill : Qt::white);
            } else if (const auto* image = std::get_if<report::ImageItem>(&item)) {
                painter.drawImage(scaled(image->rect), image->image);
            }
        }
    }
}

// BM_PlainPdfWriter sets this mean and BM_SlipToPdf reads it for its ratio.
double& plainSeconds() {
    static double seconds = 0;
    return seconds;
}

void BM_PlainPdfWriter(benchmark::State& state) {
    bench::ensureApplication();
    auto title = makeTitle();
    // The pages are prepared once, outside the loop, so only drawing and PDF writing are timed.
    // The painter ends inside drawPlain, which keeps the page output within the timed span.
    const report::PreparedReport pages = slipPages(*title);
    QTemporaryDir dir;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Every iteration writes the same file name, replacing the previous output.
        QPdfWriter writer(dir.filePath(QStringLiteral("plain.pdf")));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        drawPlain(writer, pages);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    plainSeconds() = total / static_cast<double>(state.iterations());
    state.counters["slips_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SlipToPdf(benchmark::State& state) {
    bench::ensureApplication();
    QTemporaryDir dir;
    const QByteArray previous = qgetenv("TMPDIR");
    // TMPDIR points at a scratch directory for this run and gets its previous value back
    // afterwards.
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    auto title = makeTitle();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QStringList lines;
        const QString pdf = title->GerarPDF(QString(), QStringLiteral("A"), lines);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The file is removed after the time is taken, so the deletion is not counted.
        QFile::remove(pdf);
    }
    qputenv("TMPDIR", previous);
    state.counters["slips_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The ratio needs the plain writer's mean, so it appears only after BM_PlainPdfWriter has run.
    if (plainSeconds() > 0)
        state.counters["ratio_to_plain"] =
            total / static_cast<double>(state.iterations()) / plainSeconds();
}

// Each iteration builds the bar code, its typeable line and its bar pattern. The rate counter
// divides the iterations by the elapsed time to give bar codes per second.
void BM_BarCodes(benchmark::State& state) {
    auto title = makeTitle();
    for (auto _ : state) {
        const TwzCobCodBar code = title->CodigoBarra();
        benchmark::DoNotOptimize(code.LinhaDigitavel());
        benchmark::DoNotOptimize(code.MontarPadraoBarras());
    }
    state.counters["bar_codes_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Both PDF runs use a fixed 50 iterations, so their means and the ratio cover the same count.
BENCHMARK(BM_PlainPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_SlipToPdf)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_BarCodes)->Unit(benchmark::kMicrosecond);

}  // namespace
