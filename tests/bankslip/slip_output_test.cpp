// The output operations of a title: the PDF file's name, folder and rights, what Operacao and
// OrigemGeracao add to a PDF request, the layout each bank prints on, and the two pictures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/bankslip/slip_fixture.h"
#include "tests/bankslip/slip_print_fixture.h"
#include "tests/platform/report/gui_environment.h"

namespace {

class SlipOutput : public ::testing::Test {
  protected:
    QString folder() const { return QFileInfo(pdf_).path(); }
    QStringList files() const {
        return QDir(folder()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }

    SlipOutputCapture capture_;
    TemporaryFolder temp_;
    QString pdf_;
};

}  // namespace

TEST_F(SlipOutput, FileNameFolderAndRights) {
    auto title = printableTitle(QStringLiteral("237"));
    title->NumeroDocumento = QStringLiteral("45/2:1");
    QStringList lines;
    pdf_ = title->GerarPDF(QString(), QStringLiteral("A"), lines);
    EXPECT_EQ(QFileInfo(pdf_).fileName(), QStringLiteral("Tit12345678901452114122026134507.pdf"));
    EXPECT_EQ(QFileInfo(folder()).path(), QDir(temp_.path()).absolutePath());

    // The same second: a second file, the first one untouched.
    const QByteArray first = [&] {
        QFile file(pdf_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    title->Instrucoes = {QStringLiteral("Segunda via")};
    const QString second = title->GerarPDF(QString(), QStringLiteral("A"), lines);
    EXPECT_EQ(QFileInfo(second).fileName(),
              QStringLiteral("Tit12345678901452114122026134507-2.pdf"));
    QFile firstFile(pdf_);
    ASSERT_TRUE(firstFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(firstFile.readAll(), first);
    EXPECT_EQ(lines, QStringList{QStringLiteral("Segunda via")});
    EXPECT_TRUE(pdfText(second).contains(QStringLiteral("Segunda via")));

    // Nobody else may read, enter or write.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFileInfo(folder()).permissions() & others);
    for (const QString& file : {pdf_, second})
        EXPECT_EQ(QFileInfo(file).permissions() & (others | QFile::ExeOwner | QFile::ExeUser),
                  QFile::Permissions());
}

TEST_F(SlipOutput, ASharedOrForeignFolderIsRefused) {
    auto title = printableTitle(QStringLiteral("237"));
    QStringList lines;
    pdf_ = title->GerarPDF(QString(), QStringLiteral("A"), lines);
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadOther | QFile::ExeOther);
    const QString message = messageOf([&] { title->GerarPDF({}, QStringLiteral("A"), lines); });
    EXPECT_TRUE(message.contains(QStringLiteral("não é uma pasta privada")))
        << message.toStdString();
    EXPECT_EQ(files().size(), 1);

    // A link planted where the folder goes is not followed.
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString planted = folder() + QStringLiteral(".real");
    ASSERT_TRUE(QDir().rename(folder(), planted));
    ASSERT_TRUE(QFile::link(planted, folder()));
    EXPECT_FALSE(messageOf([&] { title->GerarPDF({}, QStringLiteral("A"), lines); }).isEmpty());
}

// A link at a slip's name is a name taken: the slip takes the next one, and neither follows the
// link nor replaces it. Nothing else is left in the folder.
TEST_F(SlipOutput, ALinkAtTheNameIsNeitherFollowedNorReplaced) {
    auto title = printableTitle(QStringLiteral("237"));
    QStringList lines;
    pdf_ = title->GerarPDF(QString(), QStringLiteral("A"), lines);
    const QString outside = QDir(temp_.path()).filePath(QStringLiteral("alheio.pdf"));
    ASSERT_TRUE(QFile::remove(pdf_));
    ASSERT_TRUE(QFile::link(outside, pdf_));
    const QString second = title->GerarPDF(QString(), QStringLiteral("A"), lines);
    EXPECT_EQ(QFileInfo(second).fileName(), QFileInfo(pdf_).completeBaseName() + "-2.pdf");
    EXPECT_TRUE(QFileInfo(pdf_).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_FALSE(pdfText(second).isEmpty());
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                       QDir::NoDotAndDotDot),
              (QStringList{QFileInfo(second).fileName(), QFileInfo(pdf_).fileName()}));
}

TEST_F(SlipOutput, AFailedFillWritesNoFile) {
    auto title = printableTitle(QStringLiteral("237"));
    QStringList lines{QStringLiteral("antes")};
    title->NossoNumero = QStringLiteral("0");
    EXPECT_EQ(messageOf([&] { pdf_ = title->GerarPDF({}, QStringLiteral("A"), lines); }),
              QStringLiteral("Nosso Número em branco ou Inválido (0)!"));
    EXPECT_TRUE(pdf_.isEmpty());
    title->NossoNumero = QStringLiteral("12345678901");
    title->DataVencimento = dayCountOf(2000, 7, 2);
    EXPECT_EQ(messageOf([&] { pdf_ = title->GerarPDF({}, QStringLiteral("A"), lines); }),
              QStringLiteral("A data de vencimento 02/07/2000 está fora do intervalo do fator de "
                             "vencimento (03/07/2000 a 13/10/2049)"));
    EXPECT_EQ(lines, QStringList{QStringLiteral("antes")});
    for (const QString& folder : QDir(temp_.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(QDir(QDir(temp_.path()).filePath(folder)).entryList(QDir::Files).isEmpty());
}

TEST_F(SlipOutput, OperationAndPrinterChoice) {
    struct Case {
        const char* operacao;
        const char* origem;
        QStringList printers;
        int previews;
        int prints;
        const char* printer;
    };
    const Case cases[] = {
        {"V", "A", {QStringLiteral("Escritório PDF")}, 1, 0, ""},
        {"v", "A", {}, 0, 0, ""},
        {"", "X", {}, 0, 0, ""},
        {"Imprimir",
         "X",
         {QStringLiteral("Laser"), QStringLiteral("Cute pdf Writer")},
         0,
         1,
         "Cute pdf Writer"},
        {"I", "X", {QStringLiteral("Laser")}, 0, 1, ""},
        {"I", "A", {QStringLiteral("PDF")}, 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operacao) + "/" + c.origem);
        capture_.previewed.clear();
        capture_.printed.clear();
        capture_.printers = c.printers;
        auto title = printableTitle(QStringLiteral("341"));
        QStringList lines;
        pdf_ =
            title->GerarPDF(QString::fromLatin1(c.operacao), QString::fromLatin1(c.origem), lines);
        EXPECT_TRUE(QFile::exists(pdf_));
        EXPECT_EQ(static_cast<int>(capture_.previewed.size()), c.previews);
        ASSERT_EQ(static_cast<int>(capture_.printed.size()), c.prints);
        if (c.prints == 1) {
            EXPECT_EQ(capture_.printed[0].printer, QString::fromUtf8(c.printer));
        }
        if (c.previews == 1) {
            EXPECT_EQ(
                capture_.previewCaptions[0],
                QStringLiteral(" Cobrança - NF4521  Banco Itaú S.A. - Sacado: Açougue São João"));
        }
    }
}

TEST_F(SlipOutput, EachBankPrintsOnItsLayout) {
    struct Case {
        const char* bank;
        int registrada;
        const char* component;  // only its layout holds it
    };
    const Case cases[] = {{"104", 1, "QRMemo1"},
                          {"021", 1, "txtChaveASBACE1"},
                          {"399", 0, "lblParcela"},
                          {"399", 1, "txtCIP"},
                          {"748", 1, "txtCIP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        auto title = printableTitle(QString::fromLatin1(c.bank));
        if (c.registrada == 0) {
            title->CobrancaRegistrada = 0;
            title->NossoNumero = QStringLiteral("1234567890123456");
            title->Cedente.CodigoCedente = QStringLiteral("7654321");
            title->DataJuliana = QStringLiteral("1256");
        }
        title->Imprimir();
        ASSERT_FALSE(capture_.printed.empty());
        EXPECT_TRUE(drawn(capture_.printed.back(), QString::fromLatin1(c.component)));
        EXPECT_EQ(capture_.printed.back().printer, QString());
    }
}

TEST_F(SlipOutput, PicturesOfTheSlipAndOfItsCompensationPart) {
    for (const char* bank : {"237", "104"}) {
        SCOPED_TRACE(bank);
        auto title = printableTitle(QString::fromLatin1(bank));
        title->ImprimeFichaRegistro = tSim;
        const QImage slip = title->ImagemBoleto();
        EXPECT_EQ(slip.size(), QSize(794, 1123));
        EXPECT_EQ(slip.depth(), 1);
        const QImage part = title->ImagemFichaCompensacao();
        EXPECT_EQ(part.size(), QSize(794, 1123 - 719));
        // Both come from the generic layout: the bar code of the compensation slip sits at the
        // generic place (band top 725 pixels down, bars from 316 pixels into the band).
        const auto ink = [](const QImage& image, int x0, int y0, int x1, int y1) {
            int black = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    black += qGray(image.pixel(x, y)) < 128;
            return black;
        };
        const int barsTop = 19 + 367 + 339 + 316;  // top margin + receipt + registration
        EXPECT_GT(ink(slip, 40, barsTop + 5, 420, barsTop + 45), 4000);
        EXPECT_GT(ink(part, 10, barsTop - 720 + 5, 400, barsTop - 720 + 45), 4000);
        EXPECT_LT(ink(slip, 40, barsTop + 55, 420, barsTop + 70), 100);
    }
}
