// Page breaks of banded reports: fixed rows, page header and footer, title and summary bands,
// bands that stretch past a page, bands kept together, sub-detail bands and band events.
#include <gtest/gtest.h>

#include "platform/report/report.h"
#include "tests/platform/report/page_items.h"
#include "tests/platform/ui/qt_test_application.h"

namespace {

using namespace report;

struct Listing {
    std::unique_ptr<Report> report = std::make_unique<Report>("listagem");
    std::unique_ptr<TableRows> rows = std::make_unique<TableRows>(QStringList{"N"});
};

// A4 with 10 mm margins: 277 mm of body height without header and footer.
Listing makeListing(int count, double rowHeight, double header, double footer) {
    Listing listing;
    for (int i = 1; i <= count; ++i)
        listing.rows->addRow({i});
    Section& body = listing.report->body();
    if (header > 0)
        body.addBand(BandKind::PageHeader, "header", header)
            .add<Label>("head", QRectF(0, 0, 50, 5), "cabeçalho");
    if (footer > 0)
        body.addBand(BandKind::PageFooter, "footer", footer)
            .add<SystemData>("page", QRectF(0, 0, 20, 5), SystemDataKind::PageNumber);
    Band& detail = body.addBand(BandKind::Detail, "detail", rowHeight);
    detail.source = listing.rows.get();
    detail.add<DataText>("n", QRectF(0, 0, 30, rowHeight), listing.rows.get(), "N");
    return listing;
}

std::vector<int> rowsPerPage(const PreparedReport& prepared, const QString& element = "n") {
    std::vector<int> counts;
    for (const Page& page : prepared.pages) {
        int n = 0;
        for (const TextItem* text : pageTexts(page))
            n += text->element == element;
        counts.push_back(n);
    }
    return counts;
}

TEST(Pagination, FixedRowsFillThePagesBetweenHeaderAndFooter) {
    struct Case {
        const char* name;
        int rows;
        double rowHeight;
        double header;
        double footer;
        bool headerOnFirstPage;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"exactly one page", 10, 27.7, 0, 0, true, {10}},
        {"one row more", 11, 27.7, 0, 0, true, {10, 1}},
        {"header and footer take their space", 22, 24, 20, 17, true, {10, 10, 2}},
        {"no header on the first page", 20, 27, 20, 0, false, {10, 9, 1}},
        {"no rows still prints one page", 0, 10, 20, 10, true, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Listing listing = makeListing(c.rows, c.rowHeight, c.header, c.footer);
        listing.report->printHeaderOnFirstPage = c.headerOnFirstPage;
        const PreparedReport prepared = listing.report->prepare();
        EXPECT_EQ(rowsPerPage(prepared), c.expected);
        if (c.footer > 0) {
            EXPECT_EQ(rowsPerPage(prepared, "page"), std::vector<int>(c.expected.size(), 1));
        }
        if (c.header > 0) {
            EXPECT_EQ(rowsPerPage(prepared, "head")[0], c.headerOnFirstPage ? 1 : 0);
        }
    }
}

TEST(Pagination, TitleAndSummaryBandsMoveWholeAndTheLastFooterIsOptional) {
    Listing listing = makeListing(9, 25, 0, 10);
    Section& body = listing.report->body();
    body.addBand(BandKind::Title, "title", 30).add<Label>("title", QRectF(0, 0, 50, 5), "Título");
    body.addBand(BandKind::Summary, "summary", 30).add<Label>("sum", QRectF(0, 20, 50, 5), "Fim");
    // 267 mm of space: the 30 mm title and 9 rows of 25 mm take 255; the summary goes on.
    PreparedReport prepared = listing.report->prepare();
    EXPECT_EQ(rowsPerPage(prepared, "title"), (std::vector<int>{1, 0}));
    EXPECT_EQ(rowsPerPage(prepared), (std::vector<int>{9, 0}));
    ASSERT_EQ(rowsPerPage(prepared, "sum"), (std::vector<int>{0, 1}));
    EXPECT_NEAR(pageTexts(prepared.pages[1]).front()->rect.top(), 10 + 20, 1e-6);
    EXPECT_EQ(rowsPerPage(prepared, "page"), (std::vector<int>{1, 1}));

    listing.report->printFooterOnLastPage = false;
    prepared = listing.report->prepare();
    EXPECT_EQ(rowsPerPage(prepared, "page"), (std::vector<int>{1, 0}));
}

TEST(Pagination, StretchingBandsBreakBetweenLinesUnlessKeptTogether) {
    struct Case {
        const char* name;
        int memoLines;
        bool keepTogether;
        int firstMemoPage;
        int pages;
    };
    const Case cases[] = {
        {"long memo goes on over pages", 120, false, 0, 3},
        {"short memo begins under the rows", 20, false, 0, 2},
        {"kept together it moves whole", 20, true, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Listing listing = makeListing(10, 25, 0, 0);  // 250 of 277 mm taken
        Band& notes = listing.report->body().addBand(BandKind::Summary, "notes", 10);
        notes.keepTogether = c.keepTogether;
        QStringList lines;
        for (int i = 1; i <= c.memoLines; ++i)
            lines << QStringLiteral("linha %1").arg(i);
        auto& memo = notes.add<Memo>("memo", QRectF(0, 0, 100, 5), lines);
        memo.stretch = true;
        notes.add<Label>("after", QRectF(0, 6, 50, 4), "depois");
        const PreparedReport prepared = listing.report->prepare();
        ASSERT_EQ(static_cast<int>(prepared.pages.size()), c.pages);
        QStringList seen;
        int first = -1;
        for (std::size_t p = 0; p < prepared.pages.size(); ++p) {
            double previousBottom = 0;
            for (const TextItem* text : pageTexts(prepared.pages[p])) {
                if (text->element != "memo")
                    continue;
                if (first < 0)
                    first = static_cast<int>(p);
                seen << text->text;
                EXPECT_LE(text->rect.bottom(), 287 + 1e-6);
                EXPECT_GE(text->rect.top(), previousBottom - 1e-6);
                previousBottom = text->rect.bottom();
            }
        }
        EXPECT_EQ(seen, lines);
        EXPECT_EQ(first, c.firstMemoPage);
        EXPECT_EQ(rowsPerPage(prepared, "after").back(), 1);
    }
}

TEST(Pagination, SubDetailBandsAndEventsPrintPerRow) {
    Listing listing = makeListing(3, 10, 0, 0);
    Section& body = listing.report->body();
    TableRows items(QStringList{"ITEM"});
    items.addRow({"a"});
    items.addRow({"b"});
    Band& child = body.addBand(BandKind::SubDetail, "child", 5);
    child.source = &items;
    child.add<DataText>("item", QRectF(10, 0, 30, 5), &items, "ITEM");
    Band& once = body.addBand(BandKind::SubDetail, "once", 5);
    auto& marker = once.add<Label>("marker", QRectF(10, 0, 30, 5));
    int printed = 0;
    once.beforePrint = [&](Band&, bool& print) {
        ++printed;
        marker.caption = QStringLiteral("fim %1").arg(printed);
        print = printed != 2;
    };
    Band* detail = body.band(BandKind::Detail);
    std::vector<int> afterPrints;
    detail->afterPrint = [&](Band&) { afterPrints.push_back(listing.rows->value("N").toInt()); };

    const PreparedReport prepared = listing.report->prepare();
    QStringList order;
    for (const TextItem* text : pageTexts(prepared.pages[0]))
        order << text->text;
    EXPECT_EQ(order, (QStringList{"1", "a", "b", "fim 1", "2", "a", "b", "3", "a", "b", "fim 3"}));
    EXPECT_EQ(afterPrints, (std::vector<int>{1, 2, 3}));
}

TEST(Pagination, ABandTallerThanAPageIsCutAndSplitsItsBoxes) {
    Listing listing = makeListing(0, 10, 0, 0);
    Band& tall = listing.report->body().addBand(BandKind::Summary, "tall", 400);
    tall.add<Shape>("frame", QRectF(0, 0, 100, 400));
    tall.add<Label>("bottom", QRectF(0, 390, 50, 5), "rodapé da caixa");
    const PreparedReport prepared = listing.report->prepare();
    ASSERT_EQ(prepared.pages.size(), 2u);
    std::vector<double> heights;
    for (const Page& page : prepared.pages)
        for (const Item& item : page.items)
            if (itemElement(item) == "frame")
                heights.push_back(itemBounds(item).height());
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_NEAR(heights[0] + heights[1], 400, 1e-6);
    EXPECT_NEAR(heights[0], 277, 1e-6);
    EXPECT_NEAR(pageTexts(prepared.pages[1]).front()->rect.top(), 10 + 390 - 277, 1e-6);
}

TEST(Pagination, ElementsDrawInTheirOrderAndCanBeRestacked) {
    Listing listing = makeListing(0, 10, 0, 0);
    Band& band = listing.report->body().addBand(BandKind::Summary, "stack", 20);
    auto& logo = band.add<Image>("logo", QRectF(0, 0, 30, 10));
    logo.picture = QImage(10, 10, QImage::Format_RGB32);
    auto& name = band.add<Label>("name", QRectF(0, 0, 30, 10), "Banco");
    name.background = Qt::white;
    auto& code = band.add<Label>("code", QRectF(30, 0, 20, 10), "000-0");
    code.frame = kFrameLeft | kFrameRight;
    const auto order = [&] {
        QStringList names;
        const PreparedReport prepared = listing.report->prepare();
        for (const Item& item : prepared.pages[0].items)
            if (names.isEmpty() || names.back() != itemElement(item))
                names << itemElement(item);
        return names;
    };
    EXPECT_EQ(order(), (QStringList{"logo", "name", "code"}));
    band.bringToFront(logo);
    band.sendToBack(code);
    EXPECT_EQ(order(), (QStringList{"code", "name", "logo"}));
}

TEST(Pagination, LayoutsThatCannotPrintAreClearErrors) {
    Listing listing = makeListing(1, 10, 0, 0);
    listing.report->body()
        .band(BandKind::Detail)
        ->add<DataText>("x", QRectF(40, 0, 10, 5), listing.rows.get(), "NOPE");
    EXPECT_THROW(listing.report->prepare(), std::out_of_range);

    Listing noRoom = makeListing(1, 10, 200, 77);  // header and footer fill the page
    EXPECT_THROW(noRoom.report->prepare(), std::runtime_error);
}

}  // namespace
