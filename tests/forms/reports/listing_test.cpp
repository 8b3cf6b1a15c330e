// The listing report built from grid columns over a real query: where each column goes, the one
// landscape switch, dropped columns, alignment per grid kind, and the printed listing.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "forms/u_listagem5.h"
#include "platform/report/output.h"
#include "platform/report/units.h"
#include "tests/platform/db/fixture.h"
#include "tests/platform/report/page_items.h"
#include "tests/platform/ui/qt_test_application.h"

namespace {

using Kind = TF_Listagem5::GridKind;

double px(double mm) {
    return mm * 96 / 25.4;
}

class Listing : public DbFixture {
  protected:
    Listing() {
        items = query("SELECT ID, NOME, VALOR, DATA FROM ZELNA.ITEM ORDER BY ID");
        items->Open();
    }
    db::TField* field(const char* name) { return &items->FieldByName(name); }
    std::unique_ptr<db::TQuery> items;
};

struct Column {
    const char* field;
    int width;
    bool visible;
};

struct Placed {
    double left;  // report pixels; < 0: dropped
    report::Align align;
};

TEST_F(Listing, ColumnsArePlacedTurnedAndDroppedAsTheRulesSay) {
    const auto R = report::Align::Right;
    const auto L = report::Align::Left;
    struct Case {
        const char* name;
        Kind kind;
        std::vector<Column> columns;
        bool landscape;
        std::vector<Placed> placed;  // one per listed column, in order
    };
    const Case cases[] = {
        {"portrait fit",
         Kind::DBGrid,
         {{"ID", 100, true}, {"NOME", 200, true}, {"VALOR", 150, true}},
         false,
         {{1, R}, {111, L}, {321, R}}},
        {"the first column past the band turns the page once",
         Kind::DBGrid,
         {{"NOME", 300, true},
          {"NOME", 300, true},
          {"VALOR", 200, true},
          {"ID", 300, true},
          {"DATA", 100, true}},
         true,
         {{1, L}, {311, L}, {621, R}, {-1, R}, {831, L}}},
        {"a column wider than the landscape band is dropped",
         Kind::DBGrid,
         {{"NOME", 1100, true}, {"ID", 50, true}},
         true,
         {{-1, L}, {1, R}}},
        {"grid views align texts and dates right, and list hidden columns",
         Kind::TableView,
         {{"ID", 50, true}, {"NOME", 50, false}, {"VALOR", 50, true}, {"DATA", 50, true}},
         false,
         {{1, R}, {61, R}, {121, R}, {181, R}}},
        {"a hidden column of a DBGrid is listed",
         Kind::DBGrid,
         {{"NOME", 50, false}, {"DATA", 50, true}},
         false,
         {{1, L}, {61, L}}},
        {"a banded view lists only its visible columns",
         Kind::BandedTableView,
         {{"NOME", 50, false}, {"NOME", 50, true}, {"DATA", 50, true}},
         false,
         {{1, R}, {61, R}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Listagem5 listing;
        std::vector<TF_Listagem5::GridColumn> columns;
        for (const Column& column : c.columns)
            columns.push_back({QString(column.field).toLower(), column.width, field(column.field),
                               column.visible});
        listing.CriaRelatorio(c.kind, items.get(), columns);

        EXPECT_EQ(listing.QuickRep1.page.orientation == report::Orientation::Landscape,
                  c.landscape);
        const double shift = c.landscape ? 328 : 0;
        EXPECT_NEAR(px(listing.QRLabel5->rect.left()), 393 + shift, 1e-6);
        EXPECT_NEAR(px(listing.QRSysData1->rect.left()), 451 + shift, 1e-6);
        EXPECT_NEAR(px(listing.QRLabel6->rect.left()), 624 + shift, 1e-6);
        EXPECT_NEAR(px(listing.QRSysData2->rect.left()), 672 + shift, 1e-6);
        EXPECT_NEAR(px(listing.QRLabel1->rect.top()), 40, 1e-6);
        EXPECT_NEAR(px(listing.QRLabel4->rect.left()), 0, 1e-6);

        const auto& titles = listing.ColumnHeaderBand1->elements();
        const auto& texts = listing.DetailBand1->elements();
        std::vector<Placed> kept;
        for (const Placed& p : c.placed)
            if (p.left >= 0)
                kept.push_back(p);
        ASSERT_EQ(titles.size(), kept.size());
        ASSERT_EQ(texts.size(), kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            auto* title = dynamic_cast<report::Label*>(titles[i].get());
            auto* text = dynamic_cast<report::DataText*>(texts[i].get());
            ASSERT_TRUE(title && text);
            EXPECT_NEAR(px(title->rect.left()), kept[i].left, 1e-6) << i;
            EXPECT_NEAR(text->rect.left(), title->rect.left(), 1e-9);
            EXPECT_NEAR(text->rect.width(), title->rect.width(), 1e-9);
            EXPECT_EQ(title->align, kept[i].align) << i;
            EXPECT_EQ(text->align, kept[i].align) << i;
            EXPECT_TRUE(title->font.bold);
            EXPECT_FALSE(title->autoSize);
        }
    }
}

TEST_F(Listing, WithoutADataSetNothingIsBuilt) {
    TF_Listagem5 listing;
    listing.CriaRelatorio(Kind::DBGrid, nullptr, {{"Nome", 100, field("NOME"), true}});
    EXPECT_TRUE(listing.ColumnHeaderBand1->elements().empty());
    EXPECT_EQ(listing.DetailBand1->source, nullptr);
}

TEST_F(Listing, PrintsEveryRowWithTitleLogoAndFooter) {
    int logoReads = 0;
    setCompanyLogoSource([&] {
        ++logoReads;
        QImage logo(145, 61, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        return logo;
    });
    TF_Listagem5 listing;
    setCompanyLogoSource({});
    field("VALOR")->DisplayFormat = "#,0.00";
    listing.CriaRelatorio(Kind::DBGrid, items.get(),
                          {{"Código", 80, field("ID"), true},
                           {"Nome", 200, field("NOME"), true},
                           {"Valor", 120, field("VALOR"), true}});
    listing.QRLabel1->caption = "Listagem de Itens";
    listing.QuickRep1.clock = [] { return QDateTime(QDate(2026, 12, 15), QTime(9, 5, 0)); };
    const report::PreparedReport prepared = listing.Prepare();
    listing.Prepare();
    EXPECT_EQ(logoReads, 1);  // once per report object
    ASSERT_EQ(prepared.pages.size(), 1u);

    QTemporaryDir dir;
    const QString path = dir.filePath("listing.pdf");
    report::writePdf(prepared, path);
    // ZELNA_REPORT_SAMPLES names a folder that keeps a copy, for the pictures in docs/.
    if (const QString keep = qEnvironmentVariable("ZELNA_REPORT_SAMPLES"); !keep.isEmpty())
        QFile::copy(path, keep + "/listing.pdf");
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", path, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char* expected :
         {"Listagem de Itens", "Código", "Nome", "Valor", "BOI", "VACA", "NOVILHO", "10,50",
          "20,00", "ZELNA - Sistemas Corporativos", "Emissão:", "15/12/2026 09:05:00", "Página:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;

    // The title keeps its right edge whatever its length; the logo prints in the header.
    const report::Page& page = prepared.pages[0];
    bool logo = false;
    for (const report::Item& item : page.items) {
        if (report::itemElement(item) == "QRImage1")
            logo = true;
        if (report::itemElement(item) == "QRLabel1") {
            EXPECT_NEAR(report::itemBounds(item).right(), 10 + listing.QRLabel1->rect.right(),
                        1e-6);
        }
    }
    EXPECT_TRUE(logo);

    // A failing logo query leaves the report without a logo.
    TF_Listagem5 failing;
    failing.logotipoEmpresa = []() -> QImage { throw std::runtime_error("ORA-00942"); };
    const report::PreparedReport withoutLogo = failing.Prepare();
    for (const report::Item& item : withoutLogo.pages[0].items)
        EXPECT_NE(report::itemElement(item), "QRImage1");
}

}  // namespace
