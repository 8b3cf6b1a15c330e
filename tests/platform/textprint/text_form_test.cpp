// Text forms: the character grid of a 72 x 80 form, its PDF at exact pitch read back with
// poppler, the raw printer data, and the printer component's choice of the queue or the preview.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/report/output.h"
#include "platform/textprint/print_queue.h"
#include "platform/textprint/raw_output.h"
#include "platform/textprint/rdprint.h"
#include "platform/textprint/text_pages.h"
#include "tests/platform/textprint/page_grid.h"
#include "tests/platform/ui/qt_test_application.h"

namespace {

using namespace textprint;

struct Typed {
    int line;
    int column;
    const char* text;
    std::optional<TEstilo> style;  // none: Imp
    bool right;
};

// Items in the places of the bulletin's header and first rows.
const Typed kHeader[] = {
    {3, 70, "012", std::nullopt, false},
    {3, 73, "A", std::nullopt, false},
    {3, 75, "2026", std::nullopt, false},
    {7, 8, "FRIGORIFICO EXEMPLO LTDA", std::nullopt, false},
    {7, 61, "123.456.789.110", std::nullopt, false},
    {11, 32, "São Paulo - SP", std::nullopt, false},
    {15, 31, "X", std::nullopt, false},
    {19, 28, "1234", TEstilo::normal, true},
    {19, 31, "2019", std::nullopt, false},
    {29, 7, "BOVINOS MACH", TEstilo::comp17, false},
    {30, 18, "25", TEstilo::normal, true},
    {29, 40, "12.345,67", TEstilo::normal, true},
    {47, 75, "1.234.567,89", TEstilo::negrito, true},
    {72, 78, "fim", std::nullopt, false},
};

class RecordingQueue : public PrintQueue {
  public:
    void submit(const QString& jobName, const QByteArray& data) override {
        jobs.push_back({jobName, data});
    }
    std::vector<std::pair<QString, QByteArray>> jobs;
};

void typeHeader(TRDprint& printer) {
    for (const Typed& t : kHeader) {
        if (!t.style)
            printer.Imp(t.line, t.column, t.text);
        else if (t.right)
            printer.ImpD(t.line, t.column, t.text, *t.style);
        else
            printer.ImpF(t.line, t.column, t.text, *t.style);
    }
}

TRDprint bulletinForm() {
    TRDprint printer;
    printer.lines = 72;
    printer.columns = 80;
    printer.FonteTamanhoPadrao = TFonteTamanho::S10cpp;
    printer.preview = false;
    printer.title = "Boletim";
    return printer;
}

TEST(TextForm, GridHoldsEachItemAtItsLineAndColumn) {
    TRDprint printer = bulletinForm();
    printer.Abrir();
    typeHeader(printer);
    const QStringList grid = pageGrid(printer.document(), 0);
    ASSERT_EQ(grid.size(), 72);
    for (const QString& row : grid)
        ASSERT_EQ(row.size(), 80);
    const auto expectRow = [&](int line, const QString& expected) {
        EXPECT_EQ(grid[line - 1].toStdString(), expected.leftJustified(80, u' ').toStdString())
            << "line " << line;
    };
    expectRow(3, QString(69, u' ') + "012A 2026");
    expectRow(
        7, QString(7, u' ') + "FRIGORIFICO EXEMPLO LTDA" + QString(29, u' ') + "123.456.789.110");
    expectRow(11, QString(31, u' ') + "Sao Paulo - SP");  // accents transliterated
    expectRow(15, QString(30, u' ') + "X");
    expectRow(19, QString(24, u' ') + "1234" + QString(2, u' ') + "2019");
    expectRow(29, QString(6, u' ') + "BOVINOS MACH" + QString(13, u' ') + "12.345,67");
    expectRow(30, QString(16, u' ') + "25");
    expectRow(47, QString(63, u' ') + "1.234.567,89");
    expectRow(72, QString(77, u' ') + "fim");
    EXPECT_EQ(grid[0], QString(80, u' '));

    // Right-aligned text that does not fit before column 1 and left text past column 80 are cut.
    printer.Novapagina();
    printer.ImpD(1, 3, "12345", TEstilo::normal);
    printer.Imp(2, 78, "abcdef");
    const QStringList second = pageGrid(printer.document(), 1);
    EXPECT_EQ(second[0], "345" + QString(77, u' '));
    EXPECT_EQ(second[1], QString(77, u' ') + "abc");
}

TEST(TextForm, BadPlacesAndClosedDocumentsAreErrors) {
    TRDprint printer = bulletinForm();
    EXPECT_THROW(printer.Imp(1, 1, "x"), std::logic_error);
    EXPECT_THROW(printer.Fechar(), std::logic_error);
    printer.Abrir();
    EXPECT_THROW(printer.Imp(73, 1, "x"), std::out_of_range);
    EXPECT_THROW(printer.Imp(0, 1, "x"), std::out_of_range);
    EXPECT_THROW(printer.ImpD(1, 81, "x", TEstilo::normal), std::out_of_range);
    EXPECT_THROW(printer.ImpF(1, 0, "x", TEstilo::comp17), std::out_of_range);
    EXPECT_TRUE(printer.document().pages()[0].items.empty());
}

struct Word {
    double xMin, yMin, xMax, yMax;
};

std::map<QString, Word> pdfWords(const QString& path) {
    QProcess process;
    process.start("pdftotext", {"-bbox", path, "-"});
    EXPECT_TRUE(process.waitForFinished(60000));
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    std::map<QString, Word> words;
    const QRegularExpression pattern(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto match = pattern.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        words[m.captured(5)] = {m.captured(1).toDouble(), m.captured(2).toDouble(),
                                m.captured(3).toDouble(), m.captured(4).toDouble()};
    }
    return words;
}

TEST(TextForm, PdfPlacesCharactersAtTheirPitch) {
    TRDprint printer = bulletinForm();
    printer.Abrir();
    typeHeader(printer);
    QTemporaryDir dir;
    const QString path = dir.filePath("form.pdf");
    report::writePdf(toReportPages(printer.document(), "Boletim"), path);
    // ZELNA_REPORT_SAMPLES names a folder that keeps a copy, for the pictures in docs/.
    if (const QString keep = qEnvironmentVariable("ZELNA_REPORT_SAMPLES"); !keep.isEmpty())
        QFile::copy(path, QDir(keep).filePath("text_form.pdf"));
    const auto words = pdfWords(path);

    const double margin = kDefaultMarginMm * 72 / 25.4;  // points
    const double cell = 7.2;                             // 10 cpi
    const double line = 12;                              // 6 lpi
    struct Expected {
        const char* word;
        double left;  // points from the paper's edge
        int line;
        double pitch;
    };
    const Expected cases[] = {
        {"012A", margin + 69 * cell, 3, cell},
        {"2026", margin + 74 * cell, 3, cell},
        {"FRIGORIFICO", margin + 7 * cell, 7, cell},
        {"123.456.789.110", margin + 60 * cell, 7, cell},
        {"1234", margin + 28 * cell - 4 * cell, 19, cell},
        {"BOVINOS", margin + 6 * cell, 29, 72.0 / 17},
        {"12.345,67", margin + 40 * cell - 9 * cell, 29, cell},
        {"1.234.567,89", margin + 75 * cell - 12 * cell, 47, cell},
        {"fim", margin + 77 * cell, 72, cell},
    };
    double firstLineTop = -1;
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.word);
        const auto found = words.find(e.word);
        ASSERT_NE(found, words.end());
        const Word& w = found->second;
        const auto length = static_cast<double>(QString(e.word).size());
        EXPECT_NEAR(w.xMin, e.left, 0.25);
        EXPECT_NEAR(w.xMax - w.xMin, length * e.pitch, 0.25);
        // Lines are 12 points apart: compare with the line-3 word.
        if (firstLineTop < 0)
            firstLineTop = w.yMin - (e.line - 1) * line;
        EXPECT_NEAR(w.yMin - (e.line - 1) * line, firstLineTop, 0.6);
    }
    EXPECT_NEAR(firstLineTop, margin, 3);
}

TEST(TextForm, RawDataPositionsEveryItemAndFeedsEachPage) {
    TextDocument document(3, 20, Pitch::Cpi10);
    document.add({1, 3, "AB", std::nullopt, false, Align::Left});
    document.add({1, 20, "9", Pitch::Cpi17, true, Align::Right});
    document.add({3, 1, "C", std::nullopt, false, Align::Left});
    document.newPage();
    document.add({2, 11, "D", Pitch::Cpi12, false, Align::Left});
    const QByteArray esc("\x1b");
    const auto at = [&](int sixtieths) {
        return esc + '$' + char(sixtieths % 256) + char(sixtieths / 256);
    };
    const QByteArray normal = esc + "P\x12";
    // Column 20's right edge is 2 inches; one 17-cpi character starts 60/17 sixtieths before it.
    const QByteArray expected = esc + "@" + esc + "2" + esc + "C\x03" + normal +  //
                                at(12) + "AB" + at(116) + esc + "P\x0f" + esc + "E9" + esc + "F" +
                                normal + "\r\n\r\n" + at(0) + "C" + "\r\n\f" +  //
                                "\r\n" + at(60) + esc + "M\x12" + "D" + normal + "\r\n\f";
    EXPECT_EQ(rawPrinterData(document).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

TEST(TextForm, ClosingGoesToTheQueueOrThePreview) {
    RecordingQueue queue;
    setPrintQueue(&queue);
    TRDprint printer = bulletinForm();
    printer.Abrir();
    printer.Imp(1, 1, "Ação");
    printer.Fechar();
    ASSERT_EQ(queue.jobs.size(), 1u);
    EXPECT_EQ(queue.jobs[0].first, "Boletim");
    EXPECT_EQ(queue.jobs[0].second, rawPrinterData(printer.document()));
    EXPECT_TRUE(queue.jobs[0].second.contains("Acao"));

    printer.preview = true;
    int previews = 0;
    printer.showPreview = [&](const TextDocument& document, const TRDprint&) {
        ++previews;
        EXPECT_EQ(document.pages().size(), 2u);
    };
    printer.Abrir();
    printer.Novapagina();
    printer.Fechar();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(queue.jobs.size(), 1u);
    EXPECT_FALSE(printer.isOpen());
    setPrintQueue(nullptr);
}

}  // namespace
