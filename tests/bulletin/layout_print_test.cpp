// The bulletin's report layouts printed from the bulletin window on the demo plant, read back
// from PDF with pdftotext -layout: the company block, every row and sum of sections I and III
// equal to the window's source queries summed here, the movement section equal to the detail
// dialog's, the observation and the date line; the layout choice, the fill that runs once, the
// edge cases of the rows, and the bulletin's own company, type and grouping behind the print.
#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>
#include <functional>

#include "bulletin/layout_movement.h"
#include "bulletin_figures/source_queries.h"
#include "platform/report/output.h"
#include "server/demo.h"
#include "tests/bulletin/layout_print_fixture.h"
#include "tests/bulletin/source_figures.h"

namespace {

namespace demo = server::demo;
namespace queries = bulletin::source_queries;

const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);

QString heads(double value) {
    return kBrazil.toString(static_cast<qlonglong>(std::llround(value)));
}

QString amount(double value) {
    return kBrazil.toString(value, 'f', 2);
}

// True when one line of the text holds the parts in order, blanks between them.
bool hasLine(const QString& text, const QStringList& parts) {
    QStringList escaped;
    for (const QString& part : parts)
        escaped << QRegularExpression::escape(part);
    const QRegularExpression line(
        QStringLiteral("(^|[ ])") + escaped.join(QStringLiteral(" +")) + QStringLiteral("($|[ ])"),
        QRegularExpression::MultilineOption);
    return line.match(text).hasMatch();
}

#define EXPECT_LINE(text, ...) \
    EXPECT_TRUE(hasLine(text, {__VA_ARGS__})) << QStringList{__VA_ARGS__}.join(" ").toStdString()

class LayoutPrint : public LayoutPrintFixture {
  protected:
    void setLayoutParameter(const ora::Value& value, int company = 1) {
        exec(
            "UPDATE ZELNA_PEC.PARAMETROS SET PORTARIA_BOLETIM_ABATE = :P WHERE CODIGO_EMPRESA = :E",
            {{"P", value}, {"E", company}});
    }
    double reportRows(double bulletin) {
        return scalar(
                   "SELECT COUNT(*) FROM ZELNA_PEC.REL_BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :B",
                   {{"B", bulletin}})
            .number();
    }
    // The ticks of the layout's two slaughter-type boxes on its first page.
    std::pair<bool, bool> ticks(const report::PreparedReport& pages, const QString& own,
                                const QString& others) {
        std::pair<bool, bool> found{};
        for (const report::Item& item : pages.pages.front().items)
            if (const auto* box = std::get_if<report::CheckBoxItem>(&item)) {
                if (box->element == own)
                    found.first = box->checked;
                if (box->element == others)
                    found.second = box->checked;
            }
        return found;
    }
};

bool isSimplified(const QString& text) {
    return text.contains("CONTRIBUINTE") && !text.contains("ESTABELECIMENTO EMITENTE");
}

// The movement section's lines for the terms A to E.
void expectMovement(const QString& text, const QString& previous, const DialogMovement& m,
                    long long onFoot, long long exit1, const QString& exit1Name) {
    if (previous.isEmpty()) {
        EXPECT_LINE(text, "SALDO DO BOLETIM Nº", "A", QString::number(m.a));
    } else {
        EXPECT_LINE(text, "SALDO DO BOLETIM Nº", previous, "A", QString::number(m.a));
    }
    EXPECT_LINE(text, "SOMA", "B", QString::number(m.b));
    EXPECT_LINE(text, "SUBTOTAL (A + B)", "C", QString::number(m.c));
    EXPECT_LINE(text, "ABATES", QString::number(m.slaughters));
    EXPECT_LINE(text, "SAÍDAS EM PÉ", QString::number(onFoot));
    if (!exit1Name.isEmpty()) {
        EXPECT_LINE(text, exit1Name, QString::number(exit1));
    }
    EXPECT_LINE(text, "SOMA", "D", QString::number(m.d));
    EXPECT_LINE(text, "Saldo que passa para o boletim seguinte (C - D)", "E", QString::number(m.e));
}

TEST_F(LayoutPrint, EachLayoutPrintsTheCompanySectionsMovementObservationAndDate) {
    // The zero-quantity day: rows of both halves, exits, a previous bulletin.
    const double id = bulletinOf(demo::kZeroQuantityItemDay);
    exec("UPDATE ZELNA_PEC.BOLETIM_ABATE SET OBSERVACAO = :O WHERE ID_BOLETIM_ABATE = :B",
         {{"O", "Gado conferido pelo veterinário do posto."}, {"B", id}});
    const BulletinRow b = bulletinRow(session(), id);
    const std::vector<SpeciesFigures> sectionI = sourceLines(session(), b, queries::Q_MesmaUF);
    const std::vector<SpeciesFigures> sectionIII = sectionIIILines(session(), b);
    ASSERT_GE(sectionI.size(), 2u);
    ASSERT_GE(sectionIII.size(), 2u);
    const DialogMovement movement = dialogMovement(session(), b);

    struct Case {
        int parameter;
        bool simplified;
        std::size_t pages;
    };
    for (const Case& c : {Case{0, false, 3}, Case{1, true, 1}}) {
        SCOPED_TRACE(c.parameter);
        setLayoutParameter(c.parameter);
        makeCurrent(id);
        const report::PreparedReport pages = print();
        EXPECT_EQ(pages.pages.size(), c.pages);
        // ZELNA_REPORT_SAMPLES names a folder that keeps the files, for the pictures in docs/.
        if (const QString keep = qEnvironmentVariable("ZELNA_REPORT_SAMPLES"); !keep.isEmpty())
            report::writePdf(pages, keep + (c.simplified ? "/bulletin_layout_simplified.pdf"
                                                         : "/bulletin_layout_full.pdf"));
        const QString text = pdfText(pages);
        EXPECT_EQ(isSimplified(text), c.simplified);

        for (const char* value :
             {"FRIGORÍFICO ZELNA LTDA", "562012345114", "RODOVIA RAPOSO TAVARES KM 561",
              "04512345000187", "PRESIDENTE PRUDENTE", "1011-2/01", "BOVINOS", "017/2025"})
            EXPECT_TRUE(text.contains(value)) << value;
        EXPECT_LINE(text, "PAUTA FISCAL - PORT. CAT Nº", "102 / 2014");
        EXPECT_LINE(text, "Data", "10/01/2025");

        for (const auto* section : {&sectionI, &sectionIII}) {
            SpeciesFigures sum;
            for (const SpeciesFigures& line : *section) {
                QStringList parts{QString::fromStdString(line.species), heads(line.heads),
                                  amount(line.total / line.heads), amount(line.total),
                                  amount(line.weight)};
                if (!c.simplified)
                    parts << amount(line.credit);
                EXPECT_LINE(text, parts);
                sum.heads += line.heads;
                sum.total += line.total;
                sum.weight += line.weight;
                sum.credit += line.credit;
            }
            QStringList sums{"SOMAS", heads(sum.heads), amount(sum.total), amount(sum.weight)};
            if (!c.simplified)
                sums << amount(sum.credit);
            EXPECT_LINE(text, sums);
        }
        EXPECT_EQ(text.contains("VALOR DO CRÉDITO"), !c.simplified);
        EXPECT_EQ(text.contains("VI - CONTROLADORES MECÂNICOS"), !c.simplified);

        expectMovement(text, "016/2025", movement, 2, 1, "MORTE NO CURRAL");
        EXPECT_LINE(text, "OBS.:", "Gado conferido pelo veterinário do posto.");
        EXPECT_LINE(text, "Em", "10/01/2025");
    }
    EXPECT_EQ(viewersOpened, 2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LayoutPrint, TheSpeciesHeaderIsTheBulletinsOwnGroupOnEveryLayoutAndPage) {
    // Buffaloes from another state: company 1's bulletin holds no section I row, company 2's
    // ungrouped one, filed under its largest group, lists a bovine section I row first.
    for (const int company : {1, demo::kCompanyBarretos}) {
        connect("OPERADOR", company);
        const double id =
            scalar(
                "SELECT ID_BOLETIM_ABATE FROM ZELNA_PEC.BOLETIM_ABATE"
                " WHERE CODIGO_EMPRESA = :E AND DATA = :D AND ID_GRUPO_ESPECIE = :G",
                {{"E", company}, {"D", dateOf(demo::kBubalinosDay)}, {"G", demo::kGroupBubalinos}})
                .number();
        for (const int parameter : {0, 1}) {
            SCOPED_TRACE("company " + std::to_string(company) + ", layout parameter " +
                         std::to_string(parameter));
            setLayoutParameter(parameter, company);
            makeCurrent(id);
            const report::PreparedReport pages = print();
            const QString text = pdfText(pages);
            EXPECT_EQ(text.count(QRegularExpression("GADO ABATIDO - ESPÉCIE +BUBALINOS\\n")),
                      text.count("GADO ABATIDO - ESPÉCIE"));
            EXPECT_EQ(text.count("GADO ABATIDO - ESPÉCIE"), static_cast<int>(pages.pages.size()));
        }
    }
    EXPECT_TRUE(errors.empty());
}

class LayoutEdgeCase;

// One edge case: the bulletin to print, what to change before printing, what the print shows.
struct EdgeCase {
    const char* name;
    server::CivilDate day;
    std::function<void(LayoutEdgeCase&, double bulletin)> before;
    std::function<void(LayoutEdgeCase&, double bulletin, const QString& text)> check;
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << c.name;
}

class LayoutEdgeCase : public LayoutPrint, public testing::WithParamInterface<EdgeCase> {
  public:
    using LayoutPrint::exec;
    using LayoutPrint::reportRows;
    using LayoutPrint::scalar;
    using LayoutPrint::session;
    using LayoutPrint::setLayoutParameter;
    report::PreparedReport printAgain() { return print(); }
    QString textOf(const report::PreparedReport& pages) { return pdfText(pages); }
};

TEST_P(LayoutEdgeCase, Prints) {
    const EdgeCase& c = GetParam();
    const double id = bulletinOf(c.day);
    if (c.before)
        c.before(*this, id);
    makeCurrent(id);
    const QString text = pdfText(print());
    c.check(*this, id, text);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// The first species line of a section's rows.
double firstRowId(LayoutEdgeCase& t, double bulletin, const char* place) {
    return t
        .scalar(
            "SELECT MIN(ID_REL_BOLETIM_ABATE) FROM ZELNA_PEC.REL_BOLETIM_ABATE"
            " WHERE ID_BOLETIM_ABATE = :B AND LOCALIDADE_UF = :P",
            {{"B", bulletin}, {"P", place}})
        .number();
}

void fillNow(LayoutEdgeCase& t, double bulletin) {
    const BulletinRow b = bulletinRow(t.session(), bulletin);
    t.exec(kReportFill, reportFillArguments(b));
}

const EdgeCase kEdgeCases[] = {
    {"PrintingTwiceFillsOnce", demo::kZeroQuantityItemDay, nullptr,
     [](LayoutEdgeCase& t, double id, const QString&) {
         const double rows = t.reportRows(id);
         const ora::Value lastRow = t.scalar(
             "SELECT MAX(ID_REL_BOLETIM_ABATE) FROM ZELNA_PEC.REL_BOLETIM_ABATE"
             " WHERE ID_BOLETIM_ABATE = :B",
             {{"B", id}});
         t.printAgain();
         EXPECT_EQ(t.reportRows(id), rows);
         EXPECT_EQ(t.scalar("SELECT MAX(ID_REL_BOLETIM_ABATE) FROM ZELNA_PEC.REL_BOLETIM_ABATE"),
                   lastRow);
     }},
    {"ACorrectedRowPrintsCorrected", demo::kZeroQuantityItemDay,
     [](LayoutEdgeCase& t, double id) {
         fillNow(t, id);
         t.exec(
             "UPDATE ZELNA_PEC.REL_BOLETIM_ABATE SET DESCRICAO_ESPECIE_GADO = 'BOI GORDO',"
             " QUANTIDADE = 12, VALOR_UNITARIO = 3000, VALOR_TOTAL = 36000, PESO = 2890.5,"
             " VALOR_CREDITO = 4320 WHERE ID_REL_BOLETIM_ABATE = :R",
             {{"R", firstRowId(t, id, "DE")}});
     },
     [](LayoutEdgeCase&, double, const QString& text) {
         EXPECT_LINE(text, "BOI GORDO", "12", "3.000,00", "36.000,00", "2.890,50", "4.320,00");
     }},
    {"OnlySectionIIIRowsPrintAnEmptySectionIWithZeroSums", demo::kZeroQuantityItemDay,
     [](LayoutEdgeCase& t, double id) {
         fillNow(t, id);
         t.exec(
             "DELETE FROM ZELNA_PEC.REL_BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :B"
             " AND LOCALIDADE_UF = 'DE'",
             {{"B", id}});
     },
     [](LayoutEdgeCase&, double, const QString& text) {
         EXPECT_LINE(text, "SOMAS", "0", "0,00", "0,00", "0,00");
         EXPECT_LINE(text, "VACA", "38");
         EXPECT_FALSE(text.contains("GARROTE"));
         EXPECT_LINE(text, "SOMAS", "87", "320.656,00", "19.404,50", "32.883,00");
     }},
    {"ParameterOneChoosesTheSimplifiedLayout", demo::kZeroQuantityItemDay,
     [](LayoutEdgeCase& t, double) { t.setLayoutParameter(1); },
     [](LayoutEdgeCase&, double, const QString& text) { EXPECT_TRUE(isSimplified(text)); }},
    {"ParameterZeroChoosesTheFullLayout", demo::kZeroQuantityItemDay,
     [](LayoutEdgeCase& t, double) { t.setLayoutParameter(0); },
     [](LayoutEdgeCase&, double, const QString& text) { EXPECT_FALSE(isSimplified(text)); }},
    {"ANullParameterChoosesTheFullLayout", demo::kZeroQuantityItemDay,
     [](LayoutEdgeCase& t, double) { t.setLayoutParameter(ora::Value()); },
     [](LayoutEdgeCase&, double, const QString& text) { EXPECT_FALSE(isSimplified(text)); }},
    {"WithoutParametersTheFullLayoutPrintsNoCompanyNoSectionIAndNoBalance",
     demo::kZeroQuantityItemDay,
     [](LayoutEdgeCase& t, double) {
         t.exec("DELETE FROM ZELNA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = 1");
     },
     [](LayoutEdgeCase&, double, const QString& text) {
         EXPECT_FALSE(isSimplified(text));
         EXPECT_FALSE(text.contains("FRIGORÍFICO ZELNA LTDA"));
         EXPECT_FALSE(text.contains("GARROTE"));
         EXPECT_LINE(text, "VACA", "38");
         // No previous balance, no section I slaughters and no exits: D is section III alone.
         EXPECT_LINE(text, "SALDO DO BOLETIM Nº", "A", "0");
         EXPECT_LINE(text, "ABATES", "87");
         EXPECT_LINE(text, "SAÍDAS EM PÉ", "0");
         EXPECT_LINE(text, "SOMA", "D", "87");
     }},
    {"TheFirstBulletinOfASeriesHasNoPreviousNumberAndNoBalance",
     {2025, 1, 1},
     nullptr,
     [](LayoutEdgeCase&, double, const QString& text) {
         EXPECT_LINE(text, "SALDO DO BOLETIM Nº", "A", "0");
         EXPECT_FALSE(text.contains(QRegularExpression("SALDO DO BOLETIM Nº +\\d")));
     }},
    {"NegativeWeightsPrintInParenthesesInSectionIAndWithASignInSectionIII",
     demo::kZeroQuantityItemDay,
     [](LayoutEdgeCase& t, double id) {
         fillNow(t, id);
         t.exec("UPDATE ZELNA_PEC.REL_BOLETIM_ABATE SET PESO = -1234.5 WHERE ID_BOLETIM_ABATE = :B",
                {{"B", id}});
     },
     [](LayoutEdgeCase&, double, const QString& text) {
         EXPECT_LINE(text, "GARROTE", "8", "3.500,00", "28.000,00", "-1.234,50");
         EXPECT_LINE(text, "SOMAS", "46", "96.400,00", "(2.469,00)");
         EXPECT_LINE(text, "SOMAS", "87", "320.656,00", "-4.938,00");
     }},
};

INSTANTIATE_TEST_SUITE_P(LayoutPrint, LayoutEdgeCase, testing::ValuesIn(kEdgeCases),
                         [](const testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LayoutPrint, ASimplifiedLayoutPrintsANegativeSectionIWeightInParenthesesToo) {
    const double id = bulletinOf(demo::kZeroQuantityItemDay);
    setLayoutParameter(1);
    makeCurrent(id);
    print();
    exec("UPDATE ZELNA_PEC.REL_BOLETIM_ABATE SET PESO = -1234.5 WHERE ID_BOLETIM_ABATE = :B",
         {{"B", id}});
    const QString text = pdfText(print());
    EXPECT_LINE(text, "SOMAS", "46", "96.400,00", "(2.469,00)");
    EXPECT_LINE(text, "SOMAS", "87", "320.656,00", "-4.938,00");
}

TEST_F(LayoutPrint, TicksFillAndBalanceFollowTheBulletinNotTheWindowsControls) {
    // Both types of one day, listed with "Todos"; each prints its own tick, rows and balance.
    for (const std::string type : {"P", "T"}) {
        SCOPED_TRACE(type);
        const double id = bulletinOf({2025, 1, 11}, type);
        const BulletinRow b = bulletinRow(session(), id);
        makeCurrent(id);
        // Controls changed after the list was loaded: another company and the other type.
        robot.choose(window.get(), "RadioGroup1", type == "P" ? "Terceiro" : "Próprio");
        robot.choose(window.get(), "DBLookupComboBox1", "( 02) ZELNA ALIMENTOS S.A.");
        const report::PreparedReport pages = print();
        EXPECT_EQ(ticks(pages, "myCheckBox1", "myCheckBox2"),
                  std::make_pair(type == "P", type == "T"));
        const QString text = pdfText(pages);
        EXPECT_TRUE(text.contains("FRIGORÍFICO ZELNA LTDA"));
        double heads = 0;
        for (const auto* query : {&queries::Q_MesmaUF, &queries::Q_OutrasUF})
            for (const SpeciesFigures& line : sourceLines(session(), b, *query))
                heads += line.heads;
        EXPECT_EQ(scalar("SELECT SUM(QUANTIDADE) FROM ZELNA_PEC.REL_BOLETIM_ABATE"
                         " WHERE ID_BOLETIM_ABATE = :B",
                         {{"B", id}}),
                  ora::Value(heads));
        expectMovement(text, type == "P" ? "017/2025" : "018/2025", dialogMovement(session(), b), 0,
                       0, {});
    }
    // The simplified layout's boxes with "Todos" selected.
    setLayoutParameter(1);
    makeCurrent(bulletinOf({2025, 1, 11}, "T"));
    EXPECT_EQ(ticks(print(), "myCheckBox3", "myCheckBox4"), std::make_pair(false, true));
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(LayoutPrint, ABulletinWithoutASlaughterTypePrintsAsOwnSlaughter) {
    const double id = bulletinOf({2025, 1, 11}, "P");
    exec("UPDATE ZELNA_PEC.BOLETIM_ABATE SET TIPO_ABATE = NULL WHERE ID_BOLETIM_ABATE = :B",
         {{"B", id}});
    const BulletinRow b = bulletinRow(session(), id);
    makeCurrent(id);
    robot.choose(window.get(), "RadioGroup1", "Terceiro");
    const report::PreparedReport pages = print();
    EXPECT_EQ(ticks(pages, "myCheckBox1", "myCheckBox2"), std::make_pair(true, false));
    double heads = 0;
    for (const auto* query : {&queries::Q_MesmaUF, &queries::Q_OutrasUF})
        for (const SpeciesFigures& line : sourceLines(session(), b, *query))
            heads += line.heads;
    EXPECT_GT(heads, 0);
    EXPECT_EQ(scalar("SELECT SUM(QUANTIDADE) FROM ZELNA_PEC.REL_BOLETIM_ABATE"
                     " WHERE ID_BOLETIM_ABATE = :B",
                     {{"B", id}}),
              ora::Value(heads));
    expectMovement(pdfText(pages), "017/2025", dialogMovement(session(), b), 0, 0, {});
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(LayoutPrint, AUserWithoutTheInsertRightPrintsOnlyBulletinsWhoseRowsExist) {
    connect(demo::kUserWithoutInsert);
    const double id = bulletinOf(demo::kZeroQuantityItemDay);
    makeCurrent(id);
    window->CheckBox1->setChecked(true);
    robot.click(window.get(), "B_ImprimeBoletim");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(),
              "ORA-20006: Usuário CONSULTA sem permissão para gerar o relatório do boletim de "
              "abate 017/2025.");
    EXPECT_EQ(reportRows(id), 0);

    // Once a user with the right has printed it, the bulletin prints for everyone.
    ora::Session owner(installation);
    owner.execute(kReportFill, reportFillArguments(bulletinRow(owner, id)));
    errors.clear();
    EXPECT_LINE(pdfText(print()), "GARROTE", "8");
    EXPECT_EQ(viewersOpened, 1);
    EXPECT_TRUE(errors.empty());
}

TEST(LayoutMovement, TermsAreWholeNumbersOfFiguresRoundedHalfToEven) {
    struct Case {
        MovementFigures figures;
        Movement expected;
    };
    const Case cases[] = {
        {{3, 19, 9, 46, 87, 2, 1, 0}, {3, 19, 9, 28, 31, 133, 2, 1, 0, 136, -105}},
        {{2.5, 0.5, 1.5, 10.5, 11.5, 0.5, 2.5, 3.5}, {2, 0, 2, 2, 4, 22, 0, 2, 4, 28, -24}},
        {{-1.5, 0, 0, 0, 0, 0, 0, 0}, {-2, 0, 0, 0, -2, 0, 0, 0, 0, 0, -2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(movementOf(c.figures), c.expected);
}

}  // namespace
