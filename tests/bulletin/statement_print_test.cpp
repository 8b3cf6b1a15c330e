// "Imprimir &Demonstrativo" from the bulletin window on the demo plant: the layout read back from
// PDF with pdftotext -layout and the text form's pages list the same rows, credits and total,
// equal to the figures worked out here from the source tables; the edge cases of the statement
// as one table; the fill's refusal shown in the error window.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <set>

#include "platform/textprint/text_pages.h"
#include "server/demo.h"
#include "tests/bulletin/layout_print_fixture.h"
#include "tests/bulletin/statement_expectation.h"
#include "tests/platform/textprint/page_grid.h"

namespace {

namespace demo = server::demo;

// The line of the text that holds the entry invoice number as a word.
QString lineOf(const QString& text, double number) {
    const QRegularExpression word(QString("(^|\\s)%1(\\s|$)").arg(number, 0, 'f', 0));
    for (const QString& line : text.split(u'\n'))
        if (word.match(line).hasMatch())
            return line;
    return {};
}

// The amounts of a line ("1.234,56"), in their order.
std::vector<std::string> amountsIn(const QString& line) {
    std::vector<std::string> amounts;
    const QRegularExpression amount("(^|\\s)(\\d{1,3}(\\.\\d{3})*,\\d{2})(?=\\s|$)");
    for (auto match = amount.globalMatch(line); match.hasNext();)
        amounts.push_back(match.next().captured(2).toStdString());
    return amounts;
}

class StatementPrint : public LayoutPrintFixture {
  protected:
    // The statement on the text form: the document handed to the preview.
    std::optional<textprint::TextDocument> printTextForm() {
        std::optional<textprint::TextDocument> typed;
        window->RDprint2.showPreview = [&typed](const textprint::TextDocument& document,
                                                const textprint::TRDprint&) { typed = document; };
        window->CheckBox1->setChecked(false);
        robot.click(window.get(), "B_ImprimeDemonstrativo");
        return typed;
    }
    QString textOf(const textprint::TextDocument& document, const QString& name) {
        const QString path = writePdf(textprint::toReportPages(document, "Demonstrativo"), name);
        return pdfToText(path);
    }
    QString layoutText(const QString& name = "demonstrativo.pdf") {
        const QString path = writePdf(print("B_ImprimeDemonstrativo"), name);
        return pdfToText(path);
    }
    static QString pdfToText(const QString& path) {
        // ZELNA_REPORT_SAMPLES names a folder that keeps the files, for the pictures in docs/.
        if (const QString keep = qEnvironmentVariable("ZELNA_REPORT_SAMPLES"); !keep.isEmpty()) {
            const QString copy = keep + "/" + QFileInfo(path).fileName();
            QFile::remove(copy);
            QFile::copy(path, copy);
        }
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", path, "-"});
        EXPECT_TRUE(pdftotext.waitForFinished(60000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    // The bulletin of company 1 of that day in that species group.
    double bulletinOfGroup(server::CivilDate day, int group) {
        return scalar(
                   "SELECT MIN(ID_BOLETIM_ABATE) FROM ZELNA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA"
                   " = 1 AND DATA = :D AND ID_GRUPO_ESPECIE = :G",
                   {{"D", dateOf(day)}, {"G", group}})
            .number();
    }
    double statementRows(double bulletin) {
        return scalar(
                   "SELECT COUNT(*) FROM ZELNA_PEC.REL_DEMONSTRATIVO_ICMS"
                   " WHERE ID_BOLETIM_ABATE = :B",
                   {{"B", bulletin}})
            .number();
    }
};

TEST_F(StatementPrint, BothRoadsPrintTheRowsAndTotalOfTheSourceTables) {
    // The day of the complementary invoice, a special-regime farmer and a proof document.
    const double id = bulletinOf(demo::kComplementaryInvoiceDay);
    makeCurrent(id);
    const auto expected = expectedStatement(session(), bulletinRow(session(), id));
    ASSERT_EQ(expected.size(), 6u);
    const auto typed = printTextForm();
    ASSERT_TRUE(typed);
    ASSERT_EQ(typed->pages().size(), 1u);
    const QString text = textOf(*typed, "demonstrativo_formulario.pdf");
    const QString layout = layoutText("demonstrativo_layout.pdf");
    EXPECT_TRUE(errors.empty());
    for (const ExpectedStatementRow& row : expected) {
        SCOPED_TRACE("entry invoice " + std::to_string(row.numeroNfe));
        for (const QString& printed : {text, layout}) {
            const QString line = lineOf(printed, row.numeroNfe);
            EXPECT_EQ(amountsIn(line), printedAmounts(row)) << line.toStdString();
            EXPECT_TRUE(line.contains(QString::fromStdString(" " + row.uf + " ")));
        }
    }
    const QString total = QString::fromStdString(amountText(expectedTotal(expected)));
    EXPECT_TRUE(QRegularExpression("\\n\\s+" + QRegularExpression::escape(total) + "\\n")
                    .match(text)
                    .hasMatch());
    EXPECT_TRUE(layout.contains(
        QRegularExpression("TOTAL OU TRANSPORTE\\s+" + QRegularExpression::escape(total))));
    for (const QString& printed : {text, layout}) {
        EXPECT_TRUE(printed.contains("2025"));
        EXPECT_TRUE(printed.contains("PRESIDENTE PRUDENTE"));
        EXPECT_TRUE(printed.contains("562012345114"));
    }
    EXPECT_TRUE(layout.contains(QRegularExpression("NÚMERO\\s+013/2025")));
    EXPECT_TRUE(layout.contains("04.512.345/0001-87"));
}

// What one case printed: the text form's first page as its lines, the layout's text, and the
// rows the test works out.
struct Printed {
    double bulletin = 0;
    QStringList form;
    QString layout;
    std::vector<ExpectedStatementRow> expected;

    // The form's line that holds the row's entry invoice number (column 126), 0-based.
    qsizetype formLine(double numeroNfe) const {
        const QString number = QString::number(numeroNfe, 'f', 0) + " ";
        for (qsizetype i = 0; i < form.size(); ++i)
            if (form[i].mid(125).startsWith(number))
                return i;
        return -1;
    }
    const ExpectedStatementRow& row(double numeroNfe) const {
        for (const ExpectedStatementRow& row : expected)
            if (row.numeroNfe == numeroNfe)
                return row;
        throw std::out_of_range("no row " + std::to_string(numeroNfe));
    }
};

TEST_F(StatementPrint, EdgeCasesOnBothRoads) {
    connect();
    const auto entryInvoiceOf = [this](const char* condition, server::CivilDate day) {
        return scalar(
                   "SELECT MIN(NE.NOTA_ENTRADA) FROM ZELNA_MAT.NOTA_ENTRADA NE,"
                   " ZELNA_MAT.FORNECEDOR F, ZELNA_VEN.ENTIDADE ENT"
                   " WHERE F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR"
                   " AND ENT.ID_ENTIDADE = F.ID_ENTIDADE AND TRUNC(NE.DATA_EMISSAO) = :D AND " +
                       std::string(condition),
                   {{"D", dateOf(day)}})
            .number();
    };
    const double specialRegime = entryInvoiceOf("ENT.REGIME_ESPECIAL <> 0 AND NE.COMPLEMENTO = 0",
                                                demo::kComplementaryInvoiceDay);
    const double complementary =
        entryInvoiceOf("NE.COMPLEMENTO = 1", demo::kComplementaryInvoiceDay);
    // The ICMS paid at origin of the bulletin's first row: the ICMS the row bears and more.
    const auto setIcmsOrigem = [this](double bulletin, double more) {
        const ExpectedStatementRow row =
            expectedStatement(session(), bulletinRow(session(), bulletin)).at(0);
        exec(
            "UPDATE ZELNA_PEC.ACERTO SET ICMS_ORIGEM = :V WHERE ID_ACERTO IN (SELECT"
            " ANF.ID_ACERTO FROM ZELNA_PEC.ACERTO_NOTA_FISCAL ANF, ZELNA_MAT.NOTA_ENTRADA NE"
            " WHERE ANF.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"
            " AND NE.NOTA_ENTRADA = :N)",
            {{"V", row.incidente + more}, {"N", row.numeroNfe}});
    };
    struct Case {
        const char* what;
        std::function<double()> bulletin;
        std::function<void(double bulletin)> prepare;  // before the window lists the bulletin
        std::function<void(const Printed&)> check;
    };
    const auto onDay = [this](server::CivilDate day, const char* type = "P") {
        return [this, day, type] { return bulletinOf(day, type); };
    };
    const Case cases[] = {
        {"a complementary invoice prints its state, base, rate and credit only",
         onDay(demo::kComplementaryInvoiceDay), nullptr,
         [&](const Printed& printed) {
             const qsizetype line = printed.formLine(complementary);
             ASSERT_GE(line, 0);
             const QString& form = printed.form[line];
             EXPECT_EQ(form.left(40).trimmed(), "");
             EXPECT_TRUE(form.mid(40).startsWith("DOURADOS ")) << form.toStdString();
             EXPECT_EQ(form.mid(63, 3), "MS ");
             EXPECT_EQ(form.mid(94, 3), "12 ");
             EXPECT_EQ(printed.form[line - 1].left(40).trimmed().isEmpty(), false);
             const QString layout = lineOf(printed.layout, complementary);
             EXPECT_FALSE(layout.contains("GNRE")) << layout.toStdString();
             EXPECT_FALSE(layout.contains("/01")) << layout.toStdString();
             EXPECT_GT(printed.row(complementary).credit, 0);
         }},
        {"a proof document replaces the producer invoice list",
         onDay(demo::kComplementaryInvoiceDay), nullptr,
         [&](const Printed& printed) {
             const qsizetype line = printed.formLine(100030);
             ASSERT_GE(line, 0);
             EXPECT_EQ(printed.form[line].mid(26, 14), "GNRE 35000062 ");
             EXPECT_TRUE(lineOf(printed.layout, 100030).contains("GNRE 35000062"));
         }},
        {"a producer invoice list longer than 13 characters takes two lines",
         onDay(demo::kComplementaryInvoiceDay), nullptr,
         [&](const Printed& printed) {
             const qsizetype line = printed.formLine(100032);
             ASSERT_GE(line, 1);
             const QString& first = printed.form[line - 1];
             EXPECT_EQ(first.left(39), "    07/01     GNRE   1    1125 e 1129 a")
                 << first.toStdString();
             EXPECT_EQ(first.mid(39).trimmed(), "");
             EXPECT_EQ(printed.form[line].left(46), QString(35, u' ') + "1130 JATAI ");
             EXPECT_TRUE(printed.layout.contains("1125 e 1129 a 1130") ||
                         printed.layout.contains("1125 e 1129 a\n"));
         }},
        {"a special-regime farmer takes the full ICMS, capped by the entry invoice's",
         onDay(demo::kComplementaryInvoiceDay),
         [&](double) {
             exec("UPDATE ZELNA_MAT.NOTA_ENTRADA SET ALIQUOTA_ICMS = 7 WHERE NOTA_ENTRADA = :N",
                  {{"N", specialRegime}});
         },
         [&](const Printed& printed) {
             const ExpectedStatementRow& row = printed.row(specialRegime);
             EXPECT_DOUBLE_EQ(row.icmsPago, 28548);
             EXPECT_DOUBLE_EQ(row.credit, 16653);
         }},
        {"with several bulletins that day the credit is the ICMS paid at origin",
         onDay({2025, 1, 11}), [&](double bulletin) { setIcmsOrigem(bulletin, -100); },
         [&](const Printed& printed) {
             ASSERT_EQ(printed.expected.size(), 1u);
             const ExpectedStatementRow& row = printed.expected[0];
             EXPECT_DOUBLE_EQ(row.credit, row.incidente - 100);
             EXPECT_LT(row.base, *row.operation);  // the schedule's base
         }},
        {"with several bulletins that day the ICMS paid at origin is capped too",
         onDay({2025, 1, 11}), [&](double bulletin) { setIcmsOrigem(bulletin, 600); },
         [&](const Printed& printed) {
             const ExpectedStatementRow& row = printed.expected.at(0);
             EXPECT_DOUBLE_EQ(row.icmsPago, row.incidente + 600);
             EXPECT_DOUBLE_EQ(row.credit, row.incidente);
         }},
        {"BUBALINOS lists every other state's entries whatever was printed before",
         [&] {
             makeCurrent(bulletinOf(demo::kComplementaryInvoiceDay));
             printTextForm();
             return bulletinOfGroup(demo::kBubalinosDay, demo::kGroupBubalinos);
         },
         nullptr,
         [&](const Printed& printed) {
             EXPECT_FALSE(printed.expected.empty());
             for (const ExpectedStatementRow& row : printed.expected)
                 EXPECT_NE(row.uf, "SP");
         }},
        {"a bulletin without a slaughter type prints as 'P', whatever the controls say",
         onDay(demo::kLongDocumentDay),
         [&](double bulletin) {
             exec(
                 "UPDATE ZELNA_PEC.BOLETIM_ABATE SET TIPO_ABATE = NULL"
                 " WHERE ID_BOLETIM_ABATE = :B",
                 {{"B", bulletin}});
         },
         [&](const Printed& printed) {
             EXPECT_EQ(printed.expected.size(), 2u);
             EXPECT_EQ(bulletinRow(session(), printed.bulletin).type, "P");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        Printed printed;
        printed.bulletin = c.bulletin();
        // Each case's statement rows are written anew from its data.
        exec("DELETE FROM ZELNA_PEC.REL_DEMONSTRATIVO_ICMS WHERE ID_BOLETIM_ABATE = :B",
             {{"B", printed.bulletin}});
        if (c.prepare)
            c.prepare(printed.bulletin);
        makeCurrent(printed.bulletin);
        // Controls changed after the list was loaded: the other type, another company and the
        // other grouping.
        robot.choose(window.get(), "RadioGroup1", "Terceiro");
        robot.choose(window.get(), "DBLookupComboBox1", "( 02) ZELNA ALIMENTOS S.A.");
        window->ChkBxGerarPorGrupoEspecie->setChecked(
            !window->ChkBxGerarPorGrupoEspecie->isChecked());
        printed.expected = expectedStatement(session(), bulletinRow(session(), printed.bulletin));
        const auto typed = printTextForm();
        ASSERT_TRUE(typed);
        for (const QString& line : textprint::pageGrid(*typed, 0))
            printed.form << line;
        printed.layout = layoutText();
        ASSERT_TRUE(errors.empty()) << errors.front();
        for (const ExpectedStatementRow& row : printed.expected) {
            SCOPED_TRACE("entry invoice " + std::to_string(row.numeroNfe));
            const qsizetype line = printed.formLine(row.numeroNfe);
            ASSERT_GE(line, 0);
            EXPECT_EQ(amountsIn(printed.form[line]), printedAmounts(row));
            EXPECT_EQ(amountsIn(lineOf(printed.layout, row.numeroNfe)), printedAmounts(row));
        }
        EXPECT_EQ(statementRows(printed.bulletin), static_cast<double>(printed.expected.size()));
        const QString total = QString::fromStdString(amountText(expectedTotal(printed.expected)));
        EXPECT_TRUE(printed.layout.contains(
            QRegularExpression("TOTAL OU TRANSPORTE\\s+" + QRegularExpression::escape(total))));
        c.check(printed);
    }
}

TEST_F(StatementPrint, AProofDocumentThatWrapsPushesItsRowsRuleBelowItsLastLine) {
    // The day's long proof document wraps to many lines of the layout's "NÚMERO" column.
    makeCurrent(bulletinOf(demo::kLongDocumentDay));
    const QString pdf = writePdf(print("B_ImprimeDemonstrativo"), "documento.pdf");
    const auto run = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    // The words of the column (38 to 78 mm of the table, 0,4 mm in from the paper's edge) below
    // the heads, in points from the page's top-left corner.
    const QString words = run("pdftotext", {"-f", "1", "-l", "1", "-bbox", pdf, "-"});
    struct Word {
        QString text;
        double top, bottom;
    };
    std::vector<Word> column;
    const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
        "([^<]*)</word>");
    constexpr double kPointsPerMm = 72 / 25.4;
    for (auto match = word.globalMatch(words); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (m.captured(1).toDouble() > 38.4 * kPointsPerMm &&
            m.captured(3).toDouble() < 78.4 * kPointsPerMm &&
            m.captured(2).toDouble() > 38.4 * kPointsPerMm)
            column.push_back({m.captured(5), m.captured(2).toDouble(), m.captured(4).toDouble()});
    }
    std::set<double> lines;
    for (const Word& w : column)
        lines.insert(w.top);
    ASSERT_GT(lines.size(), 3u);

    // The rules of the rows, on the page rendered at 144 dots per inch: pixel rows dark across
    // nine tenths of the table's width.
    const QString stem = folder.filePath("documento");
    run("pdftoppm", {"-f", "1", "-l", "1", "-r", "144", "-gray", "-png", "-singlefile", pdf, stem});
    const QImage page(stem + ".png");
    ASSERT_FALSE(page.isNull());
    std::vector<int> rules;
    for (int y = 0; y < page.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        if (dark > page.width() * 9 / 10)
            rules.push_back(y);
    }
    ASSERT_FALSE(rules.empty());
    for (const Word& w : column)
        for (const int y : rules)
            EXPECT_FALSE(y > w.top * 2 + 1 && y < w.bottom * 2 - 1)
                << "the rule at " << y / 2.0 << " pt strikes \"" << w.text.toStdString() << "\"";
    EXPECT_TRUE(errors.empty());
}

TEST_F(StatementPrint, TheServerFillsTheRowsOnceAndCorrectionsPrint) {
    const double id = bulletinOf(demo::kComplementaryInvoiceDay);
    makeCurrent(id);
    const auto expected = expectedStatement(session(), bulletinRow(session(), id));
    layoutText();
    exec(
        "UPDATE ZELNA_PEC.REL_DEMONSTRATIVO_ICMS SET CONTA_GRAFICA = 1"
        " WHERE ID_BOLETIM_ABATE = :B AND NUMERO_NFE = :N",
        {{"B", id}, {"N", expected.at(0).numeroNfe}});
    const QString again = layoutText();
    EXPECT_EQ(statementRows(id), static_cast<double>(expected.size()));
    EXPECT_EQ(amountsIn(lineOf(again, expected[0].numeroNfe)).back(), "1,00");
    EXPECT_EQ(viewersOpened, 2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(StatementPrint, ADatabaseErrorReachesTheErrorWindowAndNothingIsShown) {
    makeCurrent(bulletinOf(demo::kComplementaryInvoiceDay));
    exec("DROP TABLE ZELNA_MAT.TRIBUTACAO_ENTRADA");
    EXPECT_FALSE(printTextForm());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors.front().starts_with("ORA-00942")) << errors.front();
    errors.clear();
    layoutText();
    EXPECT_EQ(viewersOpened, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors.front().starts_with("ORA-00942")) << errors.front();
    EXPECT_EQ(statementRows(bulletinOf(demo::kComplementaryInvoiceDay)), 0);
}

}  // namespace
