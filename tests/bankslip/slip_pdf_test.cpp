// The printed slip of every bank, read back from the PDF file it writes: zbarimg decodes the bar
// code of the compensation slip from the page that pdftoppm renders at 300 dots per inch to the 44
// digits the bank rule computes, and pdftotext finds the typeable line, amounts, dates, names and
// instructions of the four bands. The same for the layouts of banks 104 and 021 and of
// unregistered bank-399 titles.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/bankslip/slip_fixture.h"
#include "tests/bankslip/slip_print_fixture.h"
#include "tests/platform/report/gui_environment.h"

namespace {

int pageCount(const QString& pdf) {
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(runTool(QStringLiteral("pdfinfo"), {pdf}));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

// Writes the title's slip with the four bands and checks what the file holds; returns its path.
QString checkSlipPdf(TwzTitulo& title, const QStringList& moreTexts = {}) {
    title.ImprimeComprovanteEntrega = aSim;
    title.ImprimeFichaRegistro = tSim;
    QStringList instructions;
    QString pdf = title.GerarPDF(QString(), QStringLiteral("A"), instructions);
    EXPECT_TRUE(QFile::exists(pdf));
    // The four bands need more than a page: the compensation slip is on page 2.
    EXPECT_EQ(pageCount(pdf), 2);
    const TwzCobCodBar code = title.CodigoBarra();
    EXPECT_EQ(decodedBarCode(pdf, 2), code.Codigo);

    const QString text = pdfText(pdf);
    QStringList expected = {code.LinhaDigitavel(),
                            QStringLiteral("1.234,56"),
                            QStringLiteral("10/03/2025"),
                            QStringLiteral("20/02/2025"),
                            QStringLiteral("14/12/2026"),
                            QStringLiteral("NF4521"),
                            QStringLiteral("FRIGORÍFICO BOA VISTA LTDA"),
                            QStringLiteral("AÇOUGUE SÃO JOÃO"),
                            QStringLiteral("CPF: 123.456.789-09"),
                            QStringLiteral("RUA DAS FLORES, 45 LOJA 2"),
                            QStringLiteral("79800-012 CENTRO DOURADOS"),
                            QStringLiteral("COOPERATIVA PECUÁRIA SUL"),
                            QStringLiteral("CNPJ: 98.765.432/0001-10"),
                            QStringLiteral("Não receber após 30 dias do vencimento"),
                            QStringLiteral("Comprovante de Entrega"),
                            QStringLiteral("Ficha de Registro"),
                            QStringLiteral("Autenticação mecânica - Ficha de Compensação")};
    expected << moreTexts;
    for (const QString& wanted : expected)
        EXPECT_TRUE(text.contains(wanted)) << "missing: " << wanted.toStdString();
    EXPECT_EQ(instructions, title.Instrucoes);
    return pdf;
}

class SlipPdf : public ::testing::Test {
  protected:
    void TearDown() override {
        // ZELNA_REPORT_SAMPLES names a folder that keeps the files, for the pictures in docs/.
        if (const QString keep = qEnvironmentVariable("ZELNA_REPORT_SAMPLES"); !keep.isEmpty())
            for (const QFileInfo& file :
                 QDir(temp_.path())
                     .entryInfoList({QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot))
                for (const QFileInfo& pdf : QDir(file.filePath()).entryInfoList({"*.pdf"}))
                    QFile::copy(pdf.filePath(), QDir(keep).filePath(pdf.fileName()));
    }

    SlipOutputCapture capture_;
    TemporaryFolder temp_;
};

}  // namespace

TEST_F(SlipPdf, EveryBankDecodesAndReadsBack) {
    for (const QString& bank : registeredBankCodes()) {
        SCOPED_TRACE(bank.toStdString());
        auto title = printableTitle(bank);
        title->NumeroDocumento = QStringLiteral("NF4521-") + bank;
        checkSlipPdf(*title);
    }
}

TEST_F(SlipPdf, Bank104LayoutShowsTheServiceNumbers) {
    auto title = printableTitle(QStringLiteral("104"));
    checkSlipPdf(
        *title, {QStringLiteral("SAC CAIXA: 0800 726 0101"), QStringLiteral("(+) Mora/Multa/Juros"),
                 QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)")});
}

TEST_F(SlipPdf, Bank021LayoutShowsTheAsbaceKey) {
    auto title = printableTitle(QStringLiteral("021"));
    title->Cedente.LinhaDigitavelRecibPagador = QStringLiteral("1");
    title->CodigoBarra();
    checkSlipPdf(*title, {QStringLiteral("CHAVE ASBACE: ") + title->ChaveASBACE});
}

TEST_F(SlipPdf, UnregisteredBank399LayoutIsTheCnrSlip) {
    auto title = printableTitle(QStringLiteral("399"));
    title->CobrancaRegistrada = 0;
    title->Cedente.CodigoCedente = QStringLiteral("7654321");
    title->NossoNumero = QStringLiteral("1234567890123456");
    title->DataJuliana = QStringLiteral("1256");
    title->Parcela = QStringLiteral("2/3");
    checkSlipPdf(*title, {QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA"),
                          QStringLiteral("Recibo do Sacado"), QStringLiteral("2/3")});
}

// Bank 745's free field carries an eleven-digit nosso número: its slip prints the digits the bar
// code holds, all eleven of a number that needs them, ten of one that fits ten.
TEST_F(SlipPdf, Bank745PrintsTheNossoNumeroItsBarCodeHolds) {
    struct Case {
        const char* nn;
        const char* printed;
    };
    for (const Case& c :
         {Case{"98765432109", "98765432109-7"}, Case{"123456789", "0123456789-7"}}) {
        SCOPED_TRACE(c.nn);
        auto title = printableTitle(QStringLiteral("745"));
        title->NossoNumero = QString::fromLatin1(c.nn);
        const QString printed = QString::fromLatin1(c.printed);
        checkSlipPdf(*title, {printed});
        // Positions 14 to 24 of the free field, after the bank, currency, check digit, due
        // factor and amount.
        const QString held = title->CodigoBarra().Codigo.mid(32, 11);
        EXPECT_TRUE(held.endsWith(printed.section(u'-', 0, 0))) << held.toStdString();
        EXPECT_EQ(title->DigitoNossoNumero(), printed.section(u'-', 1));
    }
}
