// The CNAB400 remittance and return of banks 341 and 653 and the file entry points of the file
// object: field positions, a round trip through a return built here, a remittance written in
// the place of a link, and refused files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "bankslip/slip_error.h"
#include "tests/bankslip/file_fixture.h"
#include "tests/bankslip/slip_fixture.h"

namespace {

struct Expected {
    int row;
    int from;
    QString text;
};

TEST(Cnab400Files, RemittanceFieldsOfBanks341And653) {
    for (const QString& bank : {QStringLiteral("341"), QStringLiteral("653")}) {
        FileFixture f;
        f.cobranca.Titulos.Add(*newFileTitle(bank));
        auto second = newFileTitle(bank);
        second->TipoOcorrencia = toRemessaDispensarJuros;
        second->DataDesconto = dayCountOf(2025, 3, 1);
        second->ValorDesconto = Currency::fromCents(123456);
        second->EspecieDocumento = edNotaDebito;
        second->AceiteDocumento = adNao;
        second->Sacado.TipoInscricao = tiOutro;
        f.cobranca.Titulos.Add(*second);
        ASSERT_TRUE(f.cobranca.GerarRemessa());
        EXPECT_EQ(f.cobranca.TipoMovimento, tmRemessa);
        const QStringList lines = f.writtenLines();
        ASSERT_EQ(lines.size(), 4);
        for (const QString& line : lines)
            EXPECT_EQ(line.size(), 400);
        const QString nome =
            bank == u"341" ? QStringLiteral("BANCO ITAU S.A.") : QStringLiteral("BANCO INDUSVAL ");
        const Expected table[] = {
            {0, 1, "01REMESSA01COBRANCA       123400567890        "},
            {0, 47, "FRIGORIFICO ZELNA LTDA        " + bank + nome + "151226"},
            {0, 101, QString(294, u' ') + "000001"},
            {1, 1, "10212345678000190123400567890        SN-1                     12345678"},
            {1, 71, "0000000000000012" + QString(21, u' ') + "I01DOC1      100325"},
            {1, 127, "0000000015000" + bank + "0000001A010225    0000000000150"},
            {1, 174, QString(19, u'0') + "0000000000007" + "0000000000200"},
            {1, 219, "0100012345678909JOAO DA SILVA                 " + QString(10, u' ')},
            {1, 275, "RUA A 10 SALA 2                         CENTRO      87654000CURITIBA"},
            {1, 343, "       PR" + QString(43, u' ') + "000002"},
            {2, 109, "47"},
            {2, 148, "13N"},
            {2, 174, "0103250000000123456"},
            {2, 219, "03"},
            {2, 395, "000003"},
            {3, 1, "9" + QString(393, u' ') + "000004"},
        };
        for (const Expected& e : table)
            EXPECT_EQ(lines[e.row].mid(e.from - 1, e.text.size()), e.text)
                << "bank " << bank.toStdString() << " line " << e.row + 1 << " at " << e.from;
    }
}

// A return detail of bank 341 carrying what the remittance sent, as the bank reports it.
QString returnDetail(const QString& remessa, const QString& ocorrencia, const QString& especie) {
    return Record(400)
        .at(1, field(remessa, 1, 37))
        .at(38, field(remessa, 38, 70))
        .at(83, field(remessa, 84, 86))
        .at(109, ocorrencia)
        .at(153, field(remessa, 127, 139))
        .at(174, especie)
        .at(176, "0000000000250")
        .at(215, field(remessa, 193, 205))
        .at(228, field(remessa, 206, 218))
        .at(241, field(remessa, 180, 192))
        .at(267, field(remessa, 161, 173))
        .at(280, "         1234")
        .at(296, "120325")
        .at(325, field(remessa, 235, 264))
        .at(395, "000002")
        .line();
}

QString returnHeader(const QString& bank, const QString& date) {
    return Record(400)
        .at(1, "02RETORNO01COBRANCA")
        .at(47, "FRIGORIFICO ZELNA LTDA")
        .at(77, bank)
        .at(95, date)
        .at(109, "00042")
        .line();
}

const QString kTrailer = Record(400).at(1, "9").line();

TEST(Cnab400Files, RemittanceReadBackFromTheBanksReturn) {
    FileFixture f;
    auto sent = newFileTitle(QStringLiteral("341"));
    f.cobranca.Titulos.Add(*sent);
    ASSERT_TRUE(f.cobranca.GerarRemessa());
    const QString remessa = f.writtenLines().at(1);

    f.writeReturn({returnHeader("341", "010170"), returnDetail(remessa, "06", "01"),
                   returnDetail(remessa, "99", "  "), kTrailer});
    ASSERT_TRUE(f.cobranca.LerRetorno());
    EXPECT_EQ(f.cobranca.LayoutArquivo, laCNAB400);
    EXPECT_EQ(f.cobranca.TipoMovimento, tmRetorno);
    EXPECT_EQ(f.cobranca.DataArquivo, dayCountOf(1970, 1, 1));
    EXPECT_EQ(f.cobranca.NumeroArquivo, 42);
    ASSERT_EQ(f.cobranca.Titulos.Count(), 2);
    const TwzTitulo& got = f.cobranca.Titulos.Items(0);
    EXPECT_EQ(got.Cedente.ContaBancaria.Banco.Codigo(), "341");
    EXPECT_EQ(got.Cedente.Nome, "FRIGORIFICO ZELNA LTDA");
    EXPECT_EQ(got.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(got.Cedente.NumeroCPFCGC, "12345678000190");
    EXPECT_EQ(got.Cedente.ContaBancaria.CodigoAgencia, "1234");
    EXPECT_EQ(got.Cedente.ContaBancaria.NumeroConta, "56789");
    EXPECT_EQ(got.Cedente.CodigoCedente, "56789");
    EXPECT_EQ(got.Cedente.DigitoCodigoCedente, "0");
    EXPECT_EQ(got.SeuNumero.trimmed(), sent->SeuNumero);
    EXPECT_EQ(got.NossoNumero, sent->NossoNumero);
    EXPECT_EQ(got.Carteira, "012");
    EXPECT_EQ(got.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(got.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(got.ValorDocumento, sent->ValorDocumento);
    EXPECT_EQ(got.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(got.ValorIOF, sent->ValorIOF);
    EXPECT_EQ(got.ValorAbatimento, sent->ValorAbatimento);
    EXPECT_EQ(got.ValorDesconto, sent->ValorDesconto);
    EXPECT_EQ(got.ValorMoraJuros, sent->ValorMoraJuros);
    EXPECT_EQ(got.ValorOutrosCreditos, Currency::fromCents(1234));
    EXPECT_EQ(got.DataCredito, dayCountOf(2025, 3, 12));
    EXPECT_EQ(got.Sacado.Nome.trimmed(), "JOAO DA SILVA");
    EXPECT_EQ(got.Sacado.TipoInscricao, tiOutro);
    const TwzTitulo& other = f.cobranca.Titulos.Items(1);
    EXPECT_EQ(other.TipoOcorrencia, toRetornoOutrasOcorrencias);
    EXPECT_EQ(other.EspecieDocumento, edOutros);

    f.writeReturn({returnHeader("341", "311269"), returnDetail(remessa, "02", "05"), kTrailer});
    ASSERT_TRUE(f.cobranca.LerRetorno());
    EXPECT_EQ(f.cobranca.DataArquivo, dayCountOf(2069, 12, 31));
    EXPECT_EQ(f.cobranca.Titulos.Items(0).TipoOcorrencia, toRetornoRegistroConfirmado);
}

// Bank systems end lines with a carriage return and a line feed, or with either alone, and
// some close the file with an empty line or a DOS end-of-file byte, which are no records.
TEST(Cnab400Files, ReturnLinesEndedInEveryWayReadTheSameTitles) {
    FileFixture f;
    f.cobranca.Titulos.Add(*newFileTitle(QStringLiteral("341")));
    ASSERT_TRUE(f.cobranca.GerarRemessa());
    const QString remessa = f.writtenLines().at(1);
    const QStringList lines{returnHeader("341", "140325"), returnDetail(remessa, "06", "01"),
                            returnDetail(remessa, "02", "01"), kTrailer};
    struct Case {
        const char* what;
        QByteArray lineEnd;
        QByteArray tail;
    };
    const Case cases[] = {
        {"carriage returns", "\r", ""},
        {"line feeds", "\n", ""},
        {"an empty line after the trailer", "\r\n", "\r\n"},
        {"an end-of-file byte", "\r\n", "\x1A"},
        {"carriage returns and an end-of-file byte", "\r", "\x1A"},
    };
    for (const Case& c : cases) {
        f.writeReturn(lines, c.lineEnd, c.tail);
        bool read = false;
        EXPECT_EQ(messageOf([&] { read = f.cobranca.LerRetorno(); }), "") << c.what;
        EXPECT_TRUE(read) << c.what;
        EXPECT_EQ(f.cobranca.DataArquivo, dayCountOf(2025, 3, 14)) << c.what;
        EXPECT_EQ(f.cobranca.Titulos.Count(), 2) << c.what;
        if (f.cobranca.Titulos.Count() == 2) {
            EXPECT_EQ(f.cobranca.Titulos.Items(1).TipoOcorrencia, toRetornoRegistroConfirmado);
        }
    }
}

TEST(Cnab400Files, RefusedRemittanceLeavesTheFormerFile) {
    struct Case {
        const char* what;
        std::function<void(TwzTitulo&)> change;
        QString message;
    };
    const Case cases[] = {
        {"title of another bank",
         [](TwzTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo("237"); },
         "Titulo não pertence ao banco 341 - Banco Itaú S.A."},
        {"occurrence without code",
         [](TwzTitulo& t) { t.TipoOcorrencia = toRemessaConcederDesconto; },
         "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: SN-1"},
        {"nosso número too long", [](TwzTitulo& t) { t.NossoNumero = "123456789"; },
         "O valor \"123456789\" não cabe em um campo de 8 dígitos - posições 63 a 70 - Nosso "
         "número: "
         "123456789 / Seu número: SN-1"},
        {"amount too large",
         [](TwzTitulo& t) { t.ValorDocumento = Currency::fromCents(10000000000000); },
         "O valor \"10000000000000\" não cabe em um campo de 13 dígitos - posições 127 a 139 - "
         "Nosso número: 12345678 / Seu número: SN-1"},
        {"negative amount", [](TwzTitulo& t) { t.ValorAbatimento = Currency::fromCents(-1); },
         "O valor \"-1\" não cabe em um campo de 13 dígitos - posições 206 a 218 - Nosso número: "
         "12345678 / Seu número: SN-1"},
        {"CEP too long", [](TwzTitulo& t) { t.Sacado.Endereco.CEP = "876543210"; },
         "O valor \"876543210\" não cabe em um campo de 8 dígitos - posições 327 a 334 - Nosso "
         "número: 12345678 / Seu número: SN-1"},
    };
    for (const Case& c : cases) {
        FileFixture f;
        f.writeReturn({"former"});
        f.cobranca.Titulos.Add(*newFileTitle("341"));
        auto bad = newFileTitle("341");
        c.change(*bad);
        f.cobranca.Titulos.Add(*bad);
        EXPECT_EQ(messageOf([&] { f.cobranca.GerarRemessa(); }), c.message) << c.what;
        EXPECT_EQ(f.writtenLines(), QStringList{"former"}) << c.what;
    }

    FileFixture f;
    EXPECT_EQ(messageOf([&] { f.cobranca.GerarRemessa(); }),
              "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    f.cobranca.Titulos.Add(*newFileTitle("237"));
    f.cobranca.Titulos.Add(*newFileTitle("341"));
    EXPECT_FALSE(f.cobranca.GerarRemessa());
    EXPECT_FALSE(QFile::exists(f.cobranca.NomeArquivo));
    f.cobranca.Titulos = TwzTituloList();
    f.cobranca.Titulos.Add(*newFileTitle("001"));
    EXPECT_EQ(
        messageOf([&] { f.cobranca.GerarRemessa(); }),
        "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA");
}

// A remittance takes its name in the place of a link there, which it does not follow: the file
// the link points at, outside the folder, is left as it was. A name it cannot take is refused
// with the file's name, and nothing is left beside it.
TEST(Cnab400Files, ARemittanceReplacesALinkAtItsName) {
    FileFixture f;
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("alheio.txt");
    {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("alheio\r\n");
    }
    ASSERT_TRUE(QFile::link(outside, f.cobranca.NomeArquivo));
    f.cobranca.Titulos.Add(*newFileTitle("341"));
    ASSERT_TRUE(f.cobranca.GerarRemessa());
    EXPECT_FALSE(QFileInfo(f.cobranca.NomeArquivo).isSymLink());
    EXPECT_EQ(f.writtenLines().size(), 3);
    EXPECT_EQ(f.writtenLines().front().left(11), "01REMESSA01");
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "alheio\r\n");

    f.cobranca.NomeArquivo = f.path("pasta");
    ASSERT_TRUE(QDir().mkdir(f.cobranca.NomeArquivo));
    EXPECT_TRUE(
        messageOf([&] {
            f.cobranca.GerarRemessa();
        }).startsWith("Não foi possível gravar o arquivo " + f.cobranca.NomeArquivo + ": "));
    EXPECT_EQ(QDir(f.path(".")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"cobranca.txt", "pasta"}));
}

// A reading that fails leaves the file object describing no file: no titles, and neither the
// date nor the number of the file read before.
TEST(Cnab400Files, BadReturnFilesLeaveNoTitlesNorFileData) {
    FileFixture f;
    f.cobranca.Titulos.Add(*newFileTitle("341"));
    ASSERT_TRUE(f.cobranca.GerarRemessa());
    const QString remessa = f.writtenLines().at(1);
    const QString header = returnHeader("341", "151226");
    const QString detail = returnDetail(remessa, "06", "01");
    const QString name = f.cobranca.NomeArquivo;
    struct Case {
        const char* what;
        QStringList lines;
        QString message;
    };
    const Case cases[] = {
        {"short detail",
         {header, detail, detail.left(399), kTrailer},
         "Linha 3 do arquivo retorno tem 399 caracteres; o registro tem 400 caracteres"},
        {"file cut before its trailer",
         {header, detail, detail},
         "Linha 3 do arquivo retorno: registro de tipo \"1\" onde o layout tem o tipo \"9\""},
        {"letter in an amount",
         {header, detail, Record(400).at(1, detail).at(160, "12A").line(), kTrailer},
         "Linha 3 do arquivo retorno, posições 153 a 165: \"000000012A000\" não é um número"},
        {"impossible credit date",
         {header, detail, Record(400).at(1, detail).at(296, "310225").line(), kTrailer},
         "Linha 3 do arquivo retorno, posições 296 a 301: \"310225\" não é uma data válida"},
        {"first line of 399",
         {header.left(399), detail, kTrailer},
         name + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"},
        {"no return marker",
         {"02REMESSA" + header.mid(9), detail, kTrailer},
         name + " não é um arquivo de retorno de cobrança com layout CNAB400"},
        {"bank without files",
         {returnHeader("001", "151226"), detail, kTrailer},
         "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil "
         "SA"},
        {"unknown bank",
         {returnHeader("999", "151226"), detail, kTrailer},
         "Processamento de arquivos remessa / retorno para o banco 999 não está disponível"},
    };
    const auto describesNoFile = [&](const char* what) {
        EXPECT_EQ(f.cobranca.Titulos.Count(), 0) << what;
        EXPECT_EQ(f.cobranca.DataArquivo, 0) << what;
        EXPECT_EQ(f.cobranca.NumeroArquivo, 0) << what;
    };
    const QStringList former{returnHeader("341", "140325").replace(108, 5, "00077"), detail,
                             kTrailer};
    for (const Case& c : cases) {
        f.writeReturn(former);
        ASSERT_TRUE(f.cobranca.LerRetorno());
        ASSERT_EQ(f.cobranca.NumeroArquivo, 77);
        f.writeReturn(c.lines);
        EXPECT_EQ(messageOf([&] { f.cobranca.LerRetorno(); }), c.message) << c.what;
        describesNoFile(c.what);
    }

    const Case unread[] = {
        {"one line", {header}, ""},
        {"two lines", {header, kTrailer}, ""},
        {"a bank that reads no files", {returnHeader("237", "151226"), detail, kTrailer}, ""},
    };
    for (const Case& c : unread) {
        f.writeReturn(former);
        ASSERT_TRUE(f.cobranca.LerRetorno());
        f.writeReturn(c.lines);
        EXPECT_FALSE(f.cobranca.LerRetorno()) << c.what;
        describesNoFile(c.what);
    }
    f.cobranca.NomeArquivo = f.path("missing.ret");
    EXPECT_EQ(messageOf([&] { f.cobranca.LerRetorno(); }),
              "O arquivo " + f.cobranca.NomeArquivo + " não foi localizado");
}

}  // namespace
