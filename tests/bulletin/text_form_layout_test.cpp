// The bulletin's text form against its report layout on the demo plant: the sums lines of every
// page of the form, added up, equal the layout's sums of the same bulletin. The form's section I
// credit also holds the section II certificates; its section III value and credit are its own
// taxed value and capped credit (the layout prints the rows' values), so that half is compared
// on heads and weight.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <optional>

#include "platform/db/format.h"
#include "platform/textprint/text_document.h"
#include "server/demo.h"
#include "tests/bulletin/layout_print_fixture.h"

namespace {

struct Sums {
    double heads = 0, value = 0, weight = 0, credit = 0;
};

// A number as the form or the layout writes it ("1.234,5").
double numberOf(QString text) {
    return db::StrToFloat(text.remove('.').trimmed().toStdString());
}

// The form's sums lines (47 for sections I and II, 70 for III and IV) of every page, added up.
Sums formSums(const textprint::TextDocument& document, int line) {
    Sums sums;
    for (const textprint::TextPage& page : document.pages())
        for (const textprint::TextItem& item : page.items) {
            if (item.line != line)
                continue;
            double* column = item.column == 18   ? &sums.heads
                             : item.column == 40 ? &sums.value
                             : item.column == 52 ? &sums.weight
                             : item.column == 75 ? &sums.credit
                                                 : nullptr;
            if (column)
                *column += numberOf(item.text);
        }
    return sums;
}

// The layout's "SOMAS" lines, section I first.
std::vector<Sums> layoutSums(const QString& text) {
    std::vector<Sums> found;
    const QRegularExpression line(
        QStringLiteral("SOMAS +([-0-9.,]+) +([-0-9.,]+) +([-0-9.,]+) +"
                       "([-0-9.,]+)"));
    for (auto match = line.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        found.push_back({numberOf(m.captured(1)), numberOf(m.captured(2)), numberOf(m.captured(3)),
                         numberOf(m.captured(4))});
    }
    return found;
}

using TextFormAgainstLayout = LayoutPrintFixture;

}  // namespace

TEST_F(TextFormAgainstLayout, TheFormsSumsOverItsPagesEqualTheLayoutsSums) {
    // More than 16 section I rows, so that the form takes several pages; the bulletin's
    // section II certificates go into the form's section I credit.
    const double id = bulletinOf(server::demo::kManySpeciesRowsDay);
    const double certificatesII =
        scalar(
            "SELECT SUM(VALOR_CREDITO) FROM ZELNA_PEC.BOLETIM_ABATE_CERTIFICADO"
            " WHERE ID_BOLETIM_ABATE = :B AND TIPO = 1",
            {{"B", id}})
            .number();
    EXPECT_GT(certificatesII, 0);
    makeCurrent(id);
    const QString layout = pdfText(print());
    const std::vector<Sums> expected = layoutSums(layout);
    ASSERT_EQ(expected.size(), 2u) << layout.toStdString();

    std::optional<textprint::TextDocument> form;
    window->RDprint1.showPreview = [&](const textprint::TextDocument& document,
                                       const textprint::TRDprint&) { form = document; };
    window->CheckBox1->setChecked(false);
    robot.click(window.get(), "B_ImprimeBoletim");
    ASSERT_TRUE(form.has_value());
    ASSERT_GT(form->pages().size(), 2u);

    const Sums sectionI = formSums(*form, 47);
    EXPECT_EQ(sectionI.heads, expected[0].heads);
    EXPECT_NEAR(sectionI.value, expected[0].value, 0.005);
    EXPECT_NEAR(sectionI.weight, expected[0].weight,
                0.05 * static_cast<double>(form->pages().size()));
    EXPECT_NEAR(sectionI.credit, expected[0].credit + certificatesII, 0.01 * form->pages().size());
    const Sums sectionIII = formSums(*form, 70);
    EXPECT_GT(sectionIII.heads, 0);
    EXPECT_EQ(sectionIII.heads, expected[1].heads);
    EXPECT_NEAR(sectionIII.weight, expected[1].weight,
                0.05 * static_cast<double>(form->pages().size()));
    EXPECT_TRUE(errors.empty());
}
