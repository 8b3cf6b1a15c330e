// Return files written here byte for byte, each field at its place in the banks' position
// tables: the records of other types that the CNAB400 readers pass over, a CNAB240 segment T
// without its segment U, and the line ends and end-of-file bytes of bank systems.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <vector>

#include "bankslip/text_file.h"
#include "tests/bankslip/file_fixture.h"
#include "tests/bankslip/slip_fixture.h"

namespace {

const QString kCnpj = QStringLiteral("12345678000190");
const QString kZeros13 = QString(13, u'0');
const QString kZeros15 = QString(15, u'0');

// A CNAB400 detail's fields that both layouts keep in the same places.
Record cnab400Detail(const QString& seuNumero, const QString& valor, const QString& juros,
                     const QString& sequencia) {
    return Record(400)
        .at(1, "1")
        .at(2, "02")
        .at(4, kCnpj)
        .at(18, "0057")
        .at(38, seuNumero)
        .at(153, valor)
        .at(176, "0000000000250")
        .at(215, kZeros13)
        .at(228, kZeros13)
        .at(241, kZeros13)
        .at(267, juros)
        .at(280, kZeros13)
        .at(325, "PAGADOR " + seuNumero)
        .at(395, sequencia);
}

struct Cnab400Bank {
    const char* bank;
    QString header;
    // A detail of the title with the nosso número, amount, interest and credit date given.
    std::function<QString(const QString&, const QString&, const QString&, const QString&,
                          const QString&)>
        detail;
};

// A return of banks 341 and 653, which share their layout.
Cnab400Bank sharedLayoutBank(const char* bank, const char* nome) {
    return {bank,
            Record(400)
                .at(1, "02RETORNO01COBRANCA")
                .at(47, "FRIGORIFICO ZELNA LTDA")
                .at(77, bank)
                .at(80, nome)
                .at(95, "140325")
                .at(109, "00042")
                .at(395, "000001")
                .line(),
            [](const QString& nosso, const QString& valor, const QString& juros,
               const QString& credito, const QString& sequencia) {
                return cnab400Detail("SEU-" + nosso, valor, juros, sequencia)
                    .at(24, "12345")
                    .at(29, "7")
                    .at(63, nosso)
                    .at(83, "109")
                    .at(109, "06")
                    .at(174, "01")
                    .at(296, credito)
                    .line();
            }};
}

const Cnab400Bank kCnab400Banks[] = {
    sharedLayoutBank("341", "BANCO ITAU S.A."),
    sharedLayoutBank("653", "BANCO INDUSVAL"),
    {"104",
     Record(400)
         .at(1, "02RETORNO01COBRANCA")
         .at(47, "FRIGORIFICO ZELNA LTDA")
         .at(77, "104")
         .at(80, "C ECON FEDERAL")
         .at(95, "140325")
         .at(390, "00042")
         .at(395, "000001")
         .line(),
     [](const QString& nosso, const QString& valor, const QString& juros, const QString& credito,
        const QString& sequencia) {
         return cnab400Detail("SEU-" + nosso, valor, juros, sequencia)
             .at(22, "00000056789")
             .at(33, "0")
             .at(63, "00" + nosso)
             .at(80, "021")
             .at(107, "14")
             .at(294, credito)
             .line();
     }},
};

// A record of another type than 1, whose places hold what no detail field could read.
QString otherRecord(const QString& type, const QString& sequencia) {
    return Record(400)
        .at(1, type)
        .at(2, "DADOS DO RATEIO DE CREDITO")
        .at(153, "PARCELA UNICA")
        .at(294, "SEM DATA")
        .at(395, sequencia)
        .line();
}

QString trailer400(const QString& sequencia) {
    return Record(400).at(1, "9").at(395, sequencia).line();
}

// Only the lines whose first character is "1" are details; the others between the header and
// the trailer are passed over, whatever they hold: records of types 2, 3, 5 and 7 of a bank's own
// data, and a trailer or a header inside the file.
TEST(ReturnRecords, Cnab400RecordsOfOtherTypesArePassedOver) {
    for (const Cnab400Bank& b : kCnab400Banks) {
        SCOPED_TRACE(b.bank);
        FileFixture f;
        f.writeReturn({
            b.header,
            otherRecord("2", "000002"),
            b.detail("00012345", "0000000150000", "0000000000321", "130325", "000003"),
            otherRecord("3", "000004"),
            otherRecord("5", "000005"),
            trailer400("000006"),
            b.header,
            b.detail("00012346", "0000000025000", "0000000000000", "000000", "000008"),
            otherRecord("7", "000009"),
            trailer400("000010"),
        });
        bool read = false;
        EXPECT_EQ(messageOf([&] { read = f.cobranca.LerRetorno(); }), "");
        EXPECT_TRUE(read);
        EXPECT_EQ(f.cobranca.DataArquivo, dayCountOf(2025, 3, 14));
        EXPECT_EQ(f.cobranca.NumeroArquivo, 42);
        ASSERT_EQ(f.cobranca.Titulos.Count(), 2);
        const TwzTitulo& first = f.cobranca.Titulos.Items(0);
        EXPECT_TRUE(first.NossoNumero.endsWith("00012345"));
        EXPECT_EQ(first.SeuNumero.trimmed(), "SEU-00012345");
        EXPECT_EQ(first.ValorDocumento, Currency::fromCents(150000));
        EXPECT_EQ(first.ValorMoraJuros, Currency::fromCents(321));
        EXPECT_EQ(first.DataCredito, dayCountOf(2025, 3, 13));
        EXPECT_EQ(first.TipoOcorrencia, toRetornoLiquidado);
        const TwzTitulo& second = f.cobranca.Titulos.Items(1);
        EXPECT_TRUE(second.NossoNumero.endsWith("00012346"));
        EXPECT_EQ(second.ValorDocumento, Currency::fromCents(25000));
        EXPECT_EQ(second.ValorMoraJuros, Currency());
        EXPECT_EQ(second.DataCredito, 0);
    }
}

// A CNAB240 record of the one batch, of type 3 with its segment letter.
Record segment(const QString& number, const QString& letter) {
    return Record(240).at(1, "1040001").at(8, "3").at(9, number).at(14, letter);
}

QString segmentT(const QString& number, const QString& nosso, const QString& valor) {
    return segment(number, "T")
        .at(16, "06")
        .at(47, nosso)
        .at(59, "SEU-" + nosso.right(4))
        .at(74, "10032025")
        .at(82, valor)
        .at(133, "1")
        .at(134, "000012345678909")
        .at(149, "PAGADOR " + nosso)
        .at(199, "000000000000250")
        .line();
}

// Interest, discount, rebate, IOF, other expenses, other credits and the credit date.
QString segmentU(const QString& number, const QString& amount, const QString& credito) {
    return segment(number, "U")
        .at(18, amount)
        .at(33, amount)
        .at(48, amount)
        .at(63, amount)
        .at(108, amount)
        .at(123, amount)
        .at(146, credito)
        .line();
}

// A record of the second batch.
QString inSecondBatch(const QString& record) {
    return Record(240).at(1, record).at(4, "0002").line();
}

// A CNAB240 return of two batches, each ending with a segment T without its U, and a segment T
// without its U between two pairs.
QStringList cnab240Return() {
    const QString fileHeader = Record(240)
                                   .at(1, "10400000")
                                   .at(18, "2")
                                   .at(19, kCnpj)
                                   .at(33, "0000000000654321")
                                   .at(53, "012345")
                                   .at(59, "0000000567890")
                                   .at(73, "FRIGORIFICO ZELNA LTDA")
                                   .at(143, "2")
                                   .line();
    const QString batchHeader =
        Record(240).at(1, "10400011T01").at(184, "00000015").at(192, "17032025").line();
    const QString batchTrailer = Record(240).at(1, "10400015").at(18, "000006").line();
    return {
        fileHeader,
        batchHeader,
        segmentT("00001", "0012345678", "000000000150000"),
        segmentU("00002", "000000000000150", "15032025"),
        segmentT("00003", "0012345679", "000000000080000"),
        segmentT("00004", "0012345680", "000000000012345"),
        segmentU("00005", "000000000000777", "16032025"),
        segmentT("00006", "0012345681", "000000000099900"),
        batchTrailer,
        inSecondBatch(batchHeader),
        inSecondBatch(segmentT("00001", "0012345682", "000000000055500")),
        inSecondBatch(segmentU("00002", "000000000000888", "17032025")),
        inSecondBatch(segmentT("00003", "0012345683", "000000000044400")),
        inSecondBatch(Record(240).at(1, batchTrailer).at(18, "000005").line()),
        Record(240).at(1, "10499999").at(18, "000002").at(24, "000015").line(),
    };
}

// A segment T without the segment U that should follow it, in a batch or at its end, reads no
// amount nor credit date of the title before: the title has only what its own records say.
TEST(ReturnRecords, Cnab240SegmentTWithoutItsUTakesNothingOfTheTitleBefore) {
    FileFixture f;
    f.writeReturn(cnab240Return());
    bool read = false;
    EXPECT_EQ(messageOf([&] { read = f.cobranca.LerRetorno(); }), "");
    EXPECT_TRUE(read);
    struct Expected {
        const char* nosso;
        std::int64_t valor;
        std::int64_t uAmount;  // each amount of the segment U, in cents
        TDateTime credito;
    };
    const Expected titles[] = {
        {"0012345678", 150000, 150, dayCountOf(2025, 3, 15)}, {"0012345679", 80000, 0, 0},
        {"0012345680", 12345, 777, dayCountOf(2025, 3, 16)},  {"0012345681", 99900, 0, 0},
        {"0012345682", 55500, 888, dayCountOf(2025, 3, 17)},  {"0012345683", 44400, 0, 0},
    };
    ASSERT_EQ(f.cobranca.Titulos.Count(), std::ssize(titles));
    for (int i = 0; i < std::ssize(titles); ++i) {
        const Expected& e = titles[i];
        const TwzTitulo& t = f.cobranca.Titulos.Items(i);
        SCOPED_TRACE(e.nosso);
        EXPECT_EQ(t.NossoNumero, e.nosso);
        EXPECT_EQ(t.ValorDocumento, Currency::fromCents(e.valor));
        EXPECT_EQ(t.ValorDespesaCobranca, Currency::fromCents(250));
        const Currency u = Currency::fromCents(e.uAmount);
        EXPECT_EQ(t.ValorMoraJuros, u);
        EXPECT_EQ(t.ValorDesconto, u);
        EXPECT_EQ(t.ValorAbatimento, u);
        EXPECT_EQ(t.ValorIOF, u);
        EXPECT_EQ(t.ValorOutrasDespesas, u);
        EXPECT_EQ(t.ValorOutrosCreditos, u);
        EXPECT_EQ(t.DataCredito, e.credito);
        EXPECT_EQ(t.Cedente.CodigoCedente, "0000000000654321");
    }
}

// A return of each bank and layout, with the number of its titles and the amount of its last.
struct ReturnFile {
    const char* what;
    QStringList lines;
    int titles;
    std::int64_t lastAmount;
};

std::vector<ReturnFile> returnFiles() {
    std::vector<ReturnFile> files;
    for (const Cnab400Bank& b : kCnab400Banks)
        files.push_back(
            {b.bank,
             {
                 b.header,
                 b.detail("00012345", "0000000150000", "0000000000321", "130325", "000002"),
                 b.detail("00012346", "0000000025000", "0000000000000", "000000", "000003"),
                 trailer400("000004"),
             },
             2,
             25000});
    files.push_back({"104 CNAB240", cnab240Return(), 6, 44400});
    return files;
}

// Each return, its lines ended and the file closed in the ways of bank systems, reads the same
// titles: carriage returns and line feeds alone, together in either order, and a DOS end-of-file
// byte with line ends after it, closing the last line or after its end.
TEST(ReturnRecords, EveryLineEndAndEndOfFileReadsTheSameTitles) {
    struct Form {
        const char* what;
        QByteArray lineEnd;  // between lines
        QByteArray tail;     // after the last line
    };
    const Form forms[] = {
        {"carriage returns and line feeds", "\r\n", "\r\n"},
        {"line feeds", "\n", "\n"},
        {"carriage returns", "\r", "\r"},
        {"line feeds followed by carriage returns", "\n\r", "\n\r"},
        {"no end after the last line", "\r\n", ""},
        {"an end-of-file byte and a line end after the last line end", "\r\n", "\r\n\x1A\r\n"},
        {"an end-of-file byte and a line feed", "\r\n", "\r\n\x1A\n"},
        {"an end-of-file byte and a carriage return", "\r", "\r\x1A\r"},
        {"an end-of-file byte closing the last line, then a line end", "\r\n", "\x1A\r\n"},
        {"line feeds and carriage returns, then an end-of-file byte", "\n\r", "\n\r\x1A\n\r"},
        {"end-of-file bytes filling the last block", "\r\n", "\r\n\x1A\x1A\x1A\x1A"},
        {"an end-of-file byte after each of two line ends", "\r\n", "\r\n\x1A\r\n\x1A"},
    };
    for (const ReturnFile& r : returnFiles()) {
        for (const Form& form : forms) {
            SCOPED_TRACE(std::string(r.what) + ": " + form.what);
            FileFixture f;
            QFile file(f.cobranca.NomeArquivo);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(r.lines.join(QString::fromLatin1(form.lineEnd)).toLatin1() + form.tail);
            file.close();
            bool read = false;
            EXPECT_EQ(messageOf([&] { read = f.cobranca.LerRetorno(); }), "");
            EXPECT_TRUE(read);
            ASSERT_EQ(f.cobranca.Titulos.Count(), r.titles);
            EXPECT_EQ(f.cobranca.Titulos.Items(r.titles - 1).ValorDocumento,
                      Currency::fromCents(r.lastAmount));
        }
    }
}

// A file larger than any return is refused before its lines are split, as one of junk bytes
// would take many times its size in memory; one of the most bytes is read as any other (a file of
// one line holds no return).
TEST(ReturnRecords, AFileLargerThanAnyReturnIsRefusedUnread) {
    const struct {
        const char* what;
        qint64 bytes;
        bool refused;
    } cases[] = {
        {"the most bytes", kMaxLoadedFileBytes, false},
        {"a byte more", kMaxLoadedFileBytes + 1, true},
        {"20 GB", qint64{20} << 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileFixture f;
        QFile file(f.cobranca.NomeArquivo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(c.bytes));
        file.close();
        EXPECT_EQ(messageOf([&] { f.cobranca.LerRetorno(); }),
                  c.refused ? "O arquivo " + f.cobranca.NomeArquivo +
                                  " tem mais de 67108864 bytes, o limite de um arquivo retorno"
                            : QString());
        EXPECT_EQ(f.cobranca.Titulos.Count(), 0);
    }
}

}  // namespace
