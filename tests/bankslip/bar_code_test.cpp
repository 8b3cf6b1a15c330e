// The bar code checked by independent tools: the picture's bar row equals the interleaved 2 of 5
// row that zint encodes for the same digits, and zbarimg reads the 44 digits back from the
// picture saved as PNG. Also the codes the bar code refuses to build.
#include <gtest/gtest.h>

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "bankslip/bar_code.h"
#include "bankslip/check_digits.h"
#include "tests/bankslip/slip_fixture.h"
#include "tests/platform/report/gui_environment.h"

namespace {

QString tool(const char* name) {
    QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    EXPECT_FALSE(path.isEmpty()) << name << " is not installed (scripts/setup-deps installs it)";
    return path;
}

QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

// zint's row of modules (1 = bar) for the digits as interleaved 2 of 5.
QString zintRow(const QString& digits, int modules) {
    const QString dump = runTool(
        tool("zint"),
        {QStringLiteral("--barcode=3"), QStringLiteral("--dump"), QStringLiteral("-d"), digits});
    QString bits;
    for (const QString& byte : dump.split(u' ', Qt::SkipEmptyParts))
        bits += QStringLiteral("%1").arg(byte.toUInt(nullptr, 16),
                                         4 * static_cast<int>(byte.size()), 2, QChar(u'0'));
    EXPECT_FALSE(bits.mid(modules).contains(u'1')) << "zint row is longer than ours";
    return bits.left(modules);
}

// Our picture's modules, read from each pixel row (all rows must agree).
QString pictureRow(const QImage& image) {
    QString first;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            EXPECT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255)) << "smoothed";
            row += pixel == qRgb(0, 0, 0) ? u'1' : u'0';
        }
        if (y == 0)
            first = row;
        EXPECT_EQ(row, first) << "row " << y;
    }
    return first;
}

}  // namespace

TEST(BarCodePicture, EqualsZintRowForATableOfCodes) {
    const char* const codes[] = {
        "34195101600000150001091234567800057123457000",
        "00190000090000000000000556677889918000000000",
        "99999999999999999999999999999999999999999999",
        "12345",  // odd: a leading zero digit
        "0123456789",
    };
    for (const char* digits : codes) {
        SCOPED_TRACE(digits);
        const TwzCobCodBar code{QString::fromLatin1(digits)};
        const QImage picture = code.Imagem();
        EXPECT_EQ(picture.height(), 50);
        const QString row = pictureRow(picture);
        EXPECT_EQ(row, zintRow(code.Codigo, static_cast<int>(row.size())));
    }
}

TEST(BarCodePicture, ZbarReadsTheDigitsBack) {
    const char* const codes[] = {
        "34195101600000150001091234567800057123457000",
        "23792101600000150003456091234567890112345670",
    };
    QTemporaryDir dir;
    for (const char* digits : codes) {
        SCOPED_TRACE(digits);
        const QImage bars = TwzCobCodBar{QString::fromLatin1(digits)}.Imagem();
        // Ten narrow modules of quiet zone on each side, as a printed slip leaves.
        QImage page(bars.width() + 20, bars.height() + 20, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter(&page).drawImage(10, 10, bars);
        const QString file = dir.filePath(QStringLiteral("codigo.png"));
        ASSERT_TRUE(page.save(file));
        EXPECT_EQ(runTool(tool("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file}),
                  QString::fromLatin1(digits));
    }
}

TEST(BarCodePicture, NotDigitsShowsTheWordErro) {
    const QImage picture = TwzCobCodBar{QStringLiteral("34A9")}.Imagem();
    ASSERT_FALSE(picture.isNull());
    bool inked = false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            inked = inked || picture.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(inked);
}

// Codes that would look valid but carry another date, amount or bank are refused.
TEST(BarCodeRefusal, DueDateAmountAndBank) {
    struct Case {
        const char* what;
        TDateTime due;
        Currency amount;
        const char* message;
    };
    const Case cases[] = {
        {"before the factor", dayCountOf(2000, 7, 2), Currency::fromCents(15000),
         "A data de vencimento 02/07/2000 está fora do intervalo do fator de vencimento "
         "(03/07/2000 a 13/10/2049)"},
        {"first day", dayCountOf(2000, 7, 3), Currency::fromCents(15000), ""},
        {"last day", dayCountOf(2049, 10, 13) + 0.75, Currency::fromCents(15000), ""},
        {"after the factor", dayCountOf(2049, 10, 14), Currency::fromCents(15000),
         "A data de vencimento 14/10/2049 está fora do intervalo do fator de vencimento "
         "(03/07/2000 a 13/10/2049)"},
        {"largest amount", dayCountOf(2025, 3, 10), Currency::fromCents(9999999999), ""},
        {"too large", dayCountOf(2025, 3, 10), Currency::fromCents(10000000000),
         "O valor do documento (100000000,00) não cabe nos dez dígitos do código de barras"},
        {"negative", dayCountOf(2025, 3, 10), Currency::fromCents(-1),
         "O valor do documento (-0,01) não cabe nos dez dígitos do código de barras"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = newTitle(QStringLiteral("341"));
        t->NossoNumero = QStringLiteral("12345678");
        t->DataVencimento = c.due;
        t->ValorDocumento = c.amount;
        QString digits;
        EXPECT_EQ(messageOf([&] { digits = t->CodigoBarra().Codigo; }), c.message);
        EXPECT_EQ(digits.size(), c.message[0] == '\0' ? 44 : 0);
    }
}

// The banks' factor of a slip without a due date is "0000", not a refusal nor the factor of day 0
// (which would read back as a real date).
TEST(BarCode, NoDueDateGivesFactorZero) {
    auto t = newTitle(QStringLiteral("341"));
    t->NossoNumero = QStringLiteral("12345678");
    t->Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    t->Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
    t->Carteira = QStringLiteral("109");
    t->DataVencimento = 0;
    const TwzCobCodBar code = t->CodigoBarra();
    // The worked example of bank 341 with factor 0000: general check digit 5.
    EXPECT_EQ(code.Codigo, "34195000000000150001091234567800057123457000");
    EXPECT_EQ(code.LinhaDigitavel(), "34191.09123 34567.800056 71234.570001 5 00000000015000");
    EXPECT_EQ(codeFromTypeableLine(code.LinhaDigitavel()), code.Codigo);
}

// A code that is not 44 digits: what it has is laid out, a letter raises the conversion error.
TEST(BarCode, TypeableLineOfOtherCodes) {
    EXPECT_EQ(TwzCobCodBar{QStringLiteral("12345")}.LinhaDigitavel(), "12344. 0. 0. 5 ");
    EXPECT_EQ(TwzCobCodBar{QString()}.LinhaDigitavel(), "0. 0. 0.  ");
    EXPECT_EQ(messageOf([] { TwzCobCodBar{QStringLiteral("34A9")}.LinhaDigitavel(); }),
              "'A' is not a valid integer value");
}

TEST(BarCode, GeneralCheckDigitIsNeverZeroAndRounding) {
    auto t = newTitle(QStringLiteral("341"));
    t->NossoNumero = QStringLiteral("12345678");
    t->ValorDocumento = Currency::fromUnits(1500050);  // 150.005 rounds to 150.01
    EXPECT_EQ(t->CodigoBarra().Codigo.mid(9, 10), "0000015001");
    int zeroRemainders = 0;
    for (int cents = 1; cents <= 200; ++cents) {
        t->ValorDocumento = Currency::fromCents(cents);
        const QString code = t->CodigoBarra().Codigo;
        const QString digit = Modulo11(code.left(4) + code.mid(5), 9);
        zeroRemainders += digit == "0" ? 1 : 0;
        EXPECT_EQ(code.mid(4, 1), digit == "0" ? "1" : digit) << cents;
    }
    EXPECT_GT(zeroRemainders, 0);
}
