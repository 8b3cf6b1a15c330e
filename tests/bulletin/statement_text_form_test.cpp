// The ICMS credit statement's text form: the document column cut to 13 characters a line, the
// exact text of a form against a hand-written page, and the rows that continue on further forms.
#include <gtest/gtest.h>

#include <QFile>
#include <string>
#include <utility>

#include "bulletin/document_lines.h"
#include "bulletin/statement_text_form.h"
#include "platform/db/format.h"
#include "tests/platform/textprint/page_grid.h"
#include "tests/platform/ui/qstring_print.h"

namespace {

using bulletin::StatementLine;

// Each case traces the greedy fill: in "101 a 102 e 105" the first four words make "101 a 102 e"
// (11 characters) and adding " 105" would reach 15, so 105 opens a new line; in "GNRE 350000620
// PAGO" each pair of words would be 14 characters, so every word stands alone. Blanks inside a
// line stay as written, those at its ends go, a newline counts as a blank, and empty text still
// gives one empty line.
TEST(DocumentLines, CutBeforeTheWordThatPassesTheThirteenthCharacter) {
    struct Case {
        const char* text;
        QStringList lines;
    };
    const Case cases[] = {
        {"1245 a 1246", {"1245 a 1246"}},
        {"GNRE 35000062", {"GNRE 35000062"}},  // 13 characters print whole
        {"101 a 102 e 105", {"101 a 102 e", "105"}},
        {"1125 e 1129 a 1130", {"1125 e 1129 a", "1130"}},
        {"  101   a 102  ", {"101   a 102"}},
        {"GNRE 350000620 PAGO", {"GNRE", "350000620", "PAGO"}},
        // A piece without a blank is cut at 13 characters.
        {"COMPROVANTEDEARRECADACAOESTADUAL ANEXO",
         {"COMPROVANTEDE", "ARRECADACAOES", "TADUAL ANEXO"}},
        {"NFP\n101 a 103", {"NFP 101 a 103"}},
        {"", {""}},
    };
    // Streaming the input after the expectation names the failing case in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(bulletin::documentLines(c.text), c.lines) << c.text;
}

// Header of every form these tests type: the row test looks for the year on each form's third
// line, the company name without its accent and the last field below the total.
const StatementFormBulletin kBulletin{"2025",
                                      13,
                                      db::EncodeDate(2025, 1, 8),
                                      "FRIGORÍFICO ZELNA LTDA",
                                      "RODOVIA RAPOSO TAVARES KM 561",
                                      "PRESIDENTE PRUDENTE",
                                      "1011-2/01",
                                      "04512345000187",
                                      "562012345114"};

// Made whole in one go: GCC 12 at -O3 takes texts assigned to a line made first for overlapping
// copies.
StatementLine settled(double number, std::string document, double credit) {
    // Every row is a settled GNRE of 87500 at 12%, so icmsIncidente is 87500 × 12 / 100 = 10500;
    // the caller gives the entry invoice number, the document text and the credit.
    return StatementLine{.dataIcms = ora::Date{db::EncodeDate(2025, 1, 7)},
                         .especieIcms = "GNRE",
                         .serieIcms = "1",
                         .documentoIcms = std::move(document),
                         .cidadeIcms = "NAVIRAÍ",
                         .uf = "MS",
                         .baseCalculo = 87500,
                         .aliquotaIcms = 12,
                         .icmsPago = 9975,
                         .numeroNfe = number,
                         .serie = "1",
                         .valorOperacao = 87500.0,
                         .icmsIncidente = 10500,
                         .contaGrafica = credit};
}

// Only blanks are stripped, and only from the right: "ab  " becomes "ab" and a line of blanks
// becomes "", which lets the tests compare empty form lines with "".
QString withoutTrailingBlanks(const QString& line) {
    qsizetype end = line.size();
    while (end > 0 && line[end - 1] == u' ')
        --end;
    return line.left(end);
}

// The pages of the form typed for the lines, each as its lines without trailing blanks.
std::vector<QStringList> typed(const std::vector<StatementLine>& lines) {
    // The preview callback is the only place the pages are read; if typeStatementForm never calls
    // it, the result stays empty and the page-count assertions fail.
    textprint::TRDprint printer;
    std::vector<QStringList> pages;
    printer.showPreview = [&pages](const textprint::TextDocument& document,
                                   const textprint::TRDprint& shown) {
        // The statement is typed on 50 lines of 215 columns at 17 characters per inch in
        // landscape; this is checked each time the form reaches the preview.
        EXPECT_EQ(document.lines(), 50);
        EXPECT_EQ(document.columns(), 215);
        EXPECT_EQ(document.pitch(), textprint::Pitch::Cpi17);
        EXPECT_EQ(document.orientation(), textprint::Orientation::Landscape);
        EXPECT_EQ(shown.previewCaption, "Rdprint Preview");
        for (int page = 0; page < static_cast<int>(document.pages().size()); ++page) {
            QStringList text;
            for (const QString& line : textprint::pageGrid(document, page))
                text << withoutTrailingBlanks(line);
            pages.push_back(text);
        }
    };
    typeStatementForm(printer, kBulletin, lines);
    return pages;
}

TEST(StatementTextForm, TypesTheHandWrittenPage) {
    // The document text splits into "101 a 102 e" and "105", so this row takes two form lines.
    StatementLine twoLines = settled(100029, "101 a 102 e 105", 9975);
    // Built from defaults: the complementary row sets no date, species, series or document, and
    // its paid ICMS, incident ICMS and credit all equal 18500 × 12 / 100 = 2220.
    StatementLine complementary;
    complementary.complementary = true;
    complementary.cidadeIcms = "DOURADOS";
    complementary.uf = "MS";
    complementary.baseCalculo = 18500;
    complementary.aliquotaIcms = 12;
    complementary.icmsPago = complementary.icmsIncidente = complementary.contaGrafica = 2220;
    complementary.numeroNfe = 100033;
    // Turned into a producer invoice of another state at 7%: 1234.5 × 7 / 100 = 86.415, written as
    // 86.42 for the paid and incident ICMS and the credit.
    StatementLine producer = settled(7, "GNRE 35000062", 86.42);
    producer.dataIcms = ora::Date{db::EncodeDate(2025, 1, 5)};
    producer.especieIcms = "NFP";
    producer.serieIcms = "U";
    producer.cidadeIcms = "JATAÍ";
    producer.uf = "GO";
    producer.baseCalculo = 1234.5;
    producer.aliquotaIcms = 7;
    producer.icmsPago = producer.icmsIncidente = 86.42;
    producer.valorOperacao = 1234.5;

    QFile file(ZELNA_STATEMENT_FORM_FIXTURE);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
    // The fixture ends with a newline, so split leaves an empty last element that no typed line
    // stands for.
    expected.removeLast();
    const auto pages = typed({twoLines, complementary, producer});
    // All three rows fit on one form.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], expected);
}

TEST(StatementTextForm, RowsPushTheTotalDownAndContinueOnAnotherForm) {
    struct Page {
        int lastRowLine;  // the last line the rows print on (0: none)
        int totalLine;
        const char* total;
    };
    struct Case {
        const char* what;
        std::vector<int> documentLines;  // per row
        std::vector<Page> pages;
    };
    const auto oneLineRows = [](int count) { return std::vector<int>(count, 1); };
    std::vector<int> tallLast = oneLineRows(34);
    tallLast.push_back(3);
    const Case cases[] = {
        {"no row", {}, {{0, 37, "0,00"}}},
        {"32 rows", oneLineRows(32), {{36, 37, "32,00"}}},
        {"33 rows", oneLineRows(33), {{37, 38, "33,00"}}},
        {"36 rows", oneLineRows(36), {{40, 41, "36,00"}}},
        {"37 rows", oneLineRows(37), {{40, 41, "36,00"}, {5, 37, "37,00"}}},
        {"a row that does not fit", tallLast, {{38, 39, "34,00"}, {7, 37, "35,00"}}},
        {"a row longer than a form", {40}, {{40, 41, "0,00"}, {8, 37, "1,00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<StatementLine> lines;
        for (int height : c.documentLines) {
            QStringList words;
            for (int i = 0; i < height; ++i)
                words << QString("%1").arg(i, 13, 10, QChar(u'0'));
            lines.push_back(
                settled(static_cast<double>(lines.size() + 1), words.join(u' ').toStdString(), 1));
        }
        const auto pages = typed(lines);
        ASSERT_EQ(pages.size(), c.pages.size());
        int row = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const QStringList& page = pages[p];
            const Page& want = c.pages[p];
            // The third line of every form carries the year after eight blanks.
            EXPECT_EQ(page[2], "        2025");
            const QString total = QString(c.pages[p].total);
            // The total ends at column 208: "36,00" has 5 characters, so 203 blanks precede it.
            EXPECT_EQ(page[want.totalLine - 1], QString(208 - total.size(), u' ') + total);
            // Indexes are 0-based: the name stands on the third line below the total and the last
            // header field on the ninth.
            EXPECT_TRUE(page[want.totalLine + 2].contains("FRIGORIFICO ZELNA LTDA"));
            EXPECT_TRUE(page[want.totalLine + 8].contains("562012345114"));
            // Rows: the entry invoice number stands where the row's items print.
            for (int line = 5; line < want.totalLine; ++line)
                if (page[line - 1].size() > 125 && page[line - 1][125] != u' ') {
                    ++row;
                    EXPECT_TRUE(page[line - 1].mid(125).startsWith(QString::number(row) + " "));
                }
            if (want.lastRowLine > 0) {
                EXPECT_NE(page[want.lastRowLine - 1], "");
            }
            // std::max keeps the blank check inside the rows area when no row printed (lastRowLine
            // 0).
            for (int line = std::max(want.lastRowLine + 1, 5); line < want.totalLine; ++line)
                EXPECT_EQ(page[line - 1], "");
        }
        // Each row's number must have shown exactly once over all forms.
        EXPECT_EQ(row, static_cast<int>(c.documentLines.size()));
    }
}

}  // namespace
