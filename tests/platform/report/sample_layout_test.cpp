// The sample layout with a 40-row subreport and a stretching memo: where its bands and rows fall
// on the pages, and what a PDF of it holds when poppler reads it back.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "platform/report/output.h"
#include "tests/platform/report/page_items.h"
#include "tests/platform/report/sample_layout.h"
#include "tests/platform/ui/qt_test_application.h"

namespace {

using namespace report;
using report_test::kFooterHeight;
using report_test::kHeaderHeight;
using report_test::kRowHeight;

constexpr double kTopMargin = 10;
constexpr double kBodyTop = kTopMargin + kHeaderHeight;   // 25
constexpr double kBodyBottom = 297 - 10 - kFooterHeight;  // 277
constexpr double kFirstRowTop = kBodyTop + 8;             // the subreport's place

struct Found {
    int page;
    const TextItem* item;
};

std::multimap<QString, Found> textsByElement(const PreparedReport& prepared) {
    std::multimap<QString, Found> found;
    for (std::size_t p = 0; p < prepared.pages.size(); ++p)
        for (const TextItem* text : pageTexts(prepared.pages[p]))
            found.insert({text->element, {static_cast<int>(p), text}});
    return found;
}

QString squeezed(QString text) {
    return text.replace(QRegularExpression("\\s+"), " ").trimmed();
}

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(SampleLayout, RowsMemoAndBandsBreakWhereTheRulesSay) {
    auto sample = report_test::makeSampleLayout(40, 60);
    const PreparedReport prepared = sample.report->prepare();
    ASSERT_GE(prepared.pages.size(), 2u);
    const auto texts = textsByElement(prepared);

    // Rows of 7 mm from 33 mm down: 34 fit above 277 mm; row 35 opens page 2 under its header.
    std::vector<Found> rows;
    for (auto [it, end] = texts.equal_range("DT_Especie"); it != end; ++it)
        rows.push_back(it->second);
    ASSERT_EQ(rows.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(rows[i].item->text, QStringLiteral("Espécie %1").arg(i + 1, 2, 10, QChar(u'0')));
        EXPECT_EQ(rows[i].page, i < 34 ? 0 : 1) << i;
    }
    EXPECT_NEAR(rows[0].item->rect.top(), kFirstRowTop + 1, 1e-6);
    EXPECT_NEAR(rows[34].item->rect.top(), kBodyTop + 1, 1e-6);
    EXPECT_NEAR(rows[33].item->rect.bottom(), kFirstRowTop + 33 * kRowHeight + 5, 1e-6);

    // The sums follow the last row on its page.
    const auto sum = texts.find("V_TotalQuantidade")->second;
    EXPECT_EQ(sum.item->text, "8.200");
    EXPECT_EQ(texts.find("V_TotalValor")->second.item->text, "1.012.290,00");
    EXPECT_EQ(sum.page, 1);
    EXPECT_NEAR(sum.item->rect.top(), kBodyTop + 6 * kRowHeight + 1, 1e-6);

    // The memo is pushed below the subreport, breaks between its lines and loses none of them.
    QStringList memoLines;
    int memoFirstPage = -1;
    int memoLastPage = -1;
    double memoBottom = 0;
    for (auto [it, end] = texts.equal_range("M_Observacao"); it != end; ++it) {
        memoLines << it->second.item->text;
        if (memoFirstPage < 0)
            memoFirstPage = it->second.page;
        memoLastPage = it->second.page;
        memoBottom = it->second.item->rect.bottom();
    }
    EXPECT_EQ(squeezed(memoLines.join(' ')), squeezed(report_test::sampleObservation(60)));
    EXPECT_EQ(memoFirstPage, 1);
    EXPECT_GT(memoLastPage, memoFirstPage);

    // The declaration keeps its design distance (8 mm) below the memo's last line.
    const auto declaration = texts.find("L_Declaracao")->second;
    if (declaration.page == memoLastPage) {
        EXPECT_NEAR(declaration.item->rect.top(), memoBottom + 8, 1e-6);
    } else {
        EXPECT_NEAR(declaration.item->rect.top(), kBodyTop + 8, 1e-6);
    }

    // Nothing of the body lies on the footer's place; every page has its header and footer.
    for (std::size_t p = 0; p < prepared.pages.size(); ++p) {
        int footers = 0;
        for (const TextItem* text : pageTexts(prepared.pages[p])) {
            if (text->element == "SD_Pagina") {
                EXPECT_EQ(text->text, QString::number(p + 1));
                ++footers;
                continue;
            }
            if (text->element.startsWith("SD_") || text->element == "L_Emissao" ||
                text->element == "L_Pagina")
                continue;
            EXPECT_LE(text->rect.bottom(), kBodyBottom + 1e-6) << text->text.toStdString();
            EXPECT_GE(text->rect.top(), text->element == "L_Titulo" ? kTopMargin : kBodyTop);
        }
        EXPECT_EQ(footers, 1) << p;
    }

    // The summary band is never cut: its box and its labels share a page.
    const int summaryPage = texts.find("L_Visto")->second.page;
    int boxes = 0;
    for (const Item& item : prepared.pages[summaryPage].items)
        if (itemElement(item) == "S_Caixa") {
            EXPECT_NEAR(itemBounds(item).height(), 38, 1e-6);
            ++boxes;
        }
    EXPECT_EQ(boxes, 1);
}

TEST(SampleLayout, PdfAndPrinterOutputHoldEveryText) {
    auto sample = report_test::makeSampleLayout(40, 60);
    const PreparedReport prepared = sample.report->prepare();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    const QString written = dir.filePath("sample.pdf");
    writePdf(prepared, written);
    // ZELNA_REPORT_SAMPLES names a folder that keeps a copy, for the pictures in docs/.
    if (const QString keep = qEnvironmentVariable("ZELNA_REPORT_SAMPLES"); !keep.isEmpty())
        QFile::copy(written, QDir(keep).filePath("sample_layout.pdf"));
    const QString printed = dir.filePath("printed.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        printPages(prepared, printer);
    }
    for (const QString& path : {written, printed}) {
        SCOPED_TRACE(path.toStdString());
        const QString info = run("pdfinfo", {path});
        EXPECT_TRUE(info.contains(
            QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(prepared.pages.size()))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595 x 842 pts \\(A4\\)")))
            << info.toStdString();
        for (std::size_t p = 0; p < prepared.pages.size(); ++p) {
            const QString page = QString::number(p + 1);
            const QString extracted =
                squeezed(run("pdftotext", {"-f", page, "-l", page, path, "-"}));
            for (const TextItem* text : pageTexts(prepared.pages[p]))
                EXPECT_TRUE(extracted.contains(squeezed(text->text)))
                    << "page " << page.toStdString() << ": " << text->text.toStdString();
        }
    }

    // The picture is drawn where the layout puts it: sample the page image poppler renders.
    const int summaryPage = [&] {
        for (std::size_t p = 0; p < prepared.pages.size(); ++p)
            for (const Item& item : prepared.pages[p].items)
                if (itemElement(item) == "IMG_Carimbo")
                    return static_cast<int>(p);
        return -1;
    }();
    ASSERT_GE(summaryPage, 0);
    QRectF pictureBox;
    for (const Item& item : prepared.pages[summaryPage].items)
        if (itemElement(item) == "IMG_Carimbo")
            pictureBox = itemBounds(item);
    const QString page = QString::number(summaryPage + 1);
    run("pdftoppm", {"-r", "50", "-png", "-f", page, "-l", page, "-singlefile", written,
                     dir.filePath("summary")});
    const QImage rendered(dir.filePath("summary.png"));
    ASSERT_FALSE(rendered.isNull());
    const double k = 50 / 25.4;
    const QColor border = rendered.pixelColor(qRound((pictureBox.left() + 1) * k),
                                              qRound((pictureBox.top() + 1) * k));
    const QColor inside = rendered.pixelColor(qRound(pictureBox.center().x() * k),
                                              qRound(pictureBox.center().y() * k));
    EXPECT_GT(border.blue(), 120);
    EXPECT_LT(border.red(), 80);
    EXPECT_GT(inside.red(), 200);

    // The image output draws the same picture at the same place.
    const QImage image = pageImage(prepared.pages[summaryPage], 50);
    EXPECT_LE(std::abs(image.width() - rendered.width()), 1);
    EXPECT_LE(std::abs(image.height() - rendered.height()), 1);
    EXPECT_EQ(
        image.pixelColor(qRound((pictureBox.left() + 1) * k), qRound((pictureBox.top() + 1) * k)),
        QColor(30, 90, 160));
}

TEST(SampleLayout, UnwritablePdfPathIsAnErrorAndLeavesNoFile) {
    auto sample = report_test::makeSampleLayout(3, 1);
    const PreparedReport prepared = sample.report->prepare();
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/folder/out.pdf");
    EXPECT_THROW(writePdf(prepared, path), std::runtime_error);
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
