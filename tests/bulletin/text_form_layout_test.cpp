// The bulletin's text form against its report layout on the demo plant: the sums lines of every
// page of the form, added up, equal the layout's sums of the same bulletin, and the form's
// section III rows, summed per species, are the layout's section III rows. The form's section I
// credit also holds the section II certificates, its section III credit those of section IV.
// Section III's value is checked against the source tables too: the items' values and the ICMS
// paid at origin of each of their settlements, once.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <map>
#include <optional>

#include "platform/db/format.h"
#include "platform/oracle/formats.h"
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

// Adds the figure of a form's item to the sums of its column (18 heads, 40 value, 52 weight,
// 75 credit); an item of another column adds nothing.
void addFigure(Sums& sums, const textprint::TextItem& item) {
    double* column = item.column == 18   ? &sums.heads
                     : item.column == 40 ? &sums.value
                     : item.column == 52 ? &sums.weight
                     : item.column == 75 ? &sums.credit
                                         : nullptr;
    if (column)
        *column += numberOf(item.text);
}

// The form's sums lines (47 for sections I and II, 70 for III and IV) of every page, added up.
Sums formSums(const textprint::TextDocument& document, int line) {
    Sums sums;
    for (const textprint::TextPage& page : document.pages())
        for (const textprint::TextItem& item : page.items)
            if (item.line == line)
                addFigure(sums, item);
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

// The figures of one line of the layout's section III.
struct Line {
    double heads = 0, unit = 0, value = 0, weight = 0, credit = 0;
};

// The layout's section III lines by species: the lines between its heading and its sums.
std::map<QString, Line> layoutSectionIII(const QString& text) {
    const qsizetype from = text.indexOf(QStringLiteral("III - GADO RECEBIDO DIRETAMENTE"));
    const qsizetype to = text.indexOf(QStringLiteral("SOMAS"), from);
    const QRegularExpression row(
        QStringLiteral("^ *(\\S.*?\\S) +(-?[0-9.]+) +(-?[0-9.,]+) +(-?[0-9.,]+) +(-?[0-9.,]+) +"
                       "(-?[0-9.,]+) *$"),
        QRegularExpression::MultilineOption);
    std::map<QString, Line> lines;
    for (auto match = row.globalMatch(text.mid(from, to - from)); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        lines[m.captured(1)] = {numberOf(m.captured(2)), numberOf(m.captured(3)),
                                numberOf(m.captured(4)), numberOf(m.captured(5)),
                                numberOf(m.captured(6))};
    }
    return lines;
}

// The form's section III rows (lines 53 to 68 of every page, the species in column 7) summed by
// species.
std::map<QString, Sums> formSectionIII(const textprint::TextDocument& document) {
    std::map<QString, Sums> lines;
    for (const textprint::TextPage& page : document.pages()) {
        std::map<int, QString> species;
        for (const textprint::TextItem& item : page.items)
            if (item.line >= 53 && item.line <= 68 && item.column == 7)
                species[item.line] = item.text;
        for (const textprint::TextItem& item : page.items) {
            const auto name = species.find(item.line);
            if (name != species.end())
                addFigure(lines[name->second], item);
        }
    }
    return lines;
}

class TextFormAgainstLayout : public LayoutPrintFixture {
  protected:
    // The credit of the bulletin's certificates of one type (1 section II, 0 section IV).
    double certificatesCredit(double bulletin, int type) {
        return scalar(
                   "SELECT NVL(SUM(VALOR_CREDITO), 0) FROM ZELNA_PEC.BOLETIM_ABATE_CERTIFICADO"
                   " WHERE ID_BOLETIM_ABATE = :B AND TIPO = :T",
                   {{"B", bulletin}, {"T", type}})
            .number();
    }
    // Prints the current bulletin's text form; none when the preview got none.
    std::optional<textprint::TextDocument> printForm() {
        std::optional<textprint::TextDocument> form;
        window->RDprint1.showPreview = [&](const textprint::TextDocument& document,
                                           const textprint::TRDprint&) { form = document; };
        window->CheckBox1->setChecked(false);
        robot.click(window.get(), "B_ImprimeBoletim");
        return form;
    }
};

}  // namespace

TEST_F(TextFormAgainstLayout, TheFormsSumsOverItsPagesEqualTheLayoutsSums) {
    // More than 16 section I rows, so that the form takes several pages; the bulletin's
    // section II and IV certificates go into the form's credit sums.
    const double id = bulletinOf(server::demo::kManySpeciesRowsDay);
    const double certificatesII = certificatesCredit(id, 1);
    EXPECT_GT(certificatesII, 0);
    const double certificatesIV = certificatesCredit(id, 0);
    makeCurrent(id);
    const QString layout = pdfText(print());
    const std::vector<Sums> expected = layoutSums(layout);
    ASSERT_EQ(expected.size(), 2u) << layout.toStdString();

    const std::optional<textprint::TextDocument> form = printForm();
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
    EXPECT_NEAR(sectionIII.value, expected[1].value, 0.005);
    EXPECT_NEAR(sectionIII.weight, expected[1].weight,
                0.05 * static_cast<double>(form->pages().size()));
    EXPECT_NEAR(sectionIII.credit, expected[1].credit + certificatesIV,
                0.01 * form->pages().size());
    EXPECT_TRUE(errors.empty());
}

TEST_F(TextFormAgainstLayout, SectionIIICountsEachSettlementsIcmsOnceInBothPrints) {
    // Bulletin 1: the invoices from other states hold two items each, of one settlement each.
    const double id = bulletinOf({2025, 1, 1});
    const std::string ofTheBulletin =
        " FROM ZELNA_MAT.NOTA_ENTRADA NE, ZELNA_PEC.ACERTO_NOTA_FISCAL ANF, ZELNA_PEC.ACERTO AC,"
        "      ZELNA_PEC.ORDEM_COMPRA_GADO OC, ZELNA_PEC.PROPRIEDADE_RURAL PPR, ZELNA_FIN.CEP CEP,"
        "      ZELNA_FIN.CIDADE CID"
        " WHERE ANF.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"
        "   AND AC.ID_ACERTO = ANF.ID_ACERTO AND AC.CANCELADO = 0"
        "   AND OC.ID_ORDEM_COMPRA_GADO = AC.ID_ORDEM_COMPRA_GADO AND OC.CODIGO_EMPRESA = 1"
        "   AND OC.TIPO_ABATE = 'P' AND NE.COMPLEMENTO = 0"
        "   AND TRUNC(NE.DATA_EMISSAO) = :D"
        "   AND PPR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL AND CEP.CEP = PPR.CEP"
        "   AND CID.CODIGO_CIDADE = CEP.CODIGO_CIDADE AND CID.UF <> 'SP'";
    const std::string items =
        " FROM ZELNA_PEC.ITEM_ESPECIE_NOTA IT WHERE IT.SEQUENCIAL_NOTA_ENTRADA IN"
        " (SELECT NE.SEQUENCIAL_NOTA_ENTRADA" +
        ofTheBulletin + ")";
    const ora::Binds day{{"D", dateOf({2025, 1, 1})}};
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT IT.SEQUENCIAL_NOTA_ENTRADA" + items +
                         " GROUP BY IT.SEQUENCIAL_NOTA_ENTRADA HAVING COUNT(*) = 2)",
                     day)
                  .number(),
              2);
    const double expected =
        scalar("SELECT SUM(IT.VALOR_TOTAL)" + items, day).number() +
        scalar(
            "SELECT SUM(AC.ICMS_ORIGEM) FROM ZELNA_PEC.ACERTO AC WHERE AC.ID_ACERTO IN"
            " (SELECT AC.ID_ACERTO" +
                ofTheBulletin + ")",
            day)
            .number();
    const double certificatesIV = certificatesCredit(id, 0);

    makeCurrent(id);
    const QString layout = pdfText(print());
    const std::vector<Sums> layoutSums = ::layoutSums(layout);
    ASSERT_EQ(layoutSums.size(), 2u) << layout.toStdString();
    EXPECT_NEAR(layoutSums[1].value, expected, 0.005);
    const std::optional<textprint::TextDocument> form = printForm();
    ASSERT_TRUE(form.has_value());
    const Sums formSums = ::formSums(*form, 70);
    EXPECT_NEAR(formSums.value, expected, 0.005);
    EXPECT_EQ(formSums.heads, layoutSums[1].heads);
    EXPECT_NEAR(formSums.credit, layoutSums[1].credit + certificatesIV, 0.005);

    const std::map<QString, Line> layoutLines = layoutSectionIII(layout);
    const std::map<QString, Sums> formLines = formSectionIII(*form);
    ASSERT_EQ(layoutLines.size(), 2u) << layout.toStdString();
    ASSERT_EQ(formLines.size(), layoutLines.size());
    for (const auto& [species, line] : layoutLines) {
        SCOPED_TRACE(species.toStdString());
        ASSERT_EQ(formLines.count(species), 1u);
        const Sums& typed = formLines.at(species);
        EXPECT_EQ(line.heads, typed.heads);
        EXPECT_NEAR(line.value, typed.value, 0.005);
        EXPECT_NEAR(line.unit, ora::roundDecimal(typed.value / typed.heads, 2), 0.005);
        EXPECT_NEAR(line.weight, typed.weight, 0.05);
        EXPECT_NEAR(line.credit, typed.credit, 0.005);
    }
    EXPECT_TRUE(errors.empty());
}
