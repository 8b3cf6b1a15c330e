// Bank 104's CNAB240 and CNAB400 files: field positions, a CNAB240 round trip through a return
// built here, and refused files.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/bankslip/file_fixture.h"
#include "tests/bankslip/slip_fixture.h"

namespace {

struct Expected {
    int row;
    int from;
    QString text;
};

void checkFields(const QStringList& lines, const std::vector<Expected>& table) {
    for (const Expected& e : table)
        EXPECT_EQ(lines[e.row].mid(e.from - 1, e.text.size()), e.text)
            << "line " << e.row + 1 << " at " << e.from;
}

TEST(Banco104Files, Cnab240RemittanceFields) {
    FileFixture f;
    f.cobranca.LayoutArquivo = laCNAB240;
    f.cobranca.TipoMovimento = tmRemessaTeste;
    f.cobranca.NumeroArquivo = 7;
    f.cobranca.Titulos.Add(*newFileTitle("104"));
    auto second = newFileTitle("104");
    second->TipoOcorrencia = toRemessaAlterarNomeEnderecoSacado;
    second->ValorMoraJuros = Currency();
    second->ValorDesconto = Currency::fromCents(500);
    second->DataDesconto = dayCountOf(2025, 3, 5);
    second->DataProtesto = second->DataVencimento + 10;
    second->DataBaixa = second->DataVencimento + 120.5;
    second->EmissaoBoleto = ebBancoEmite;
    f.cobranca.Titulos.Add(*second);
    ASSERT_TRUE(f.cobranca.GerarRemessa());
    const QStringList lines = f.writtenLines();
    ASSERT_EQ(lines.size(), 8);
    for (const QString& line : lines)
        EXPECT_EQ(line.size(), 240);
    // Agency 01234 and account 000000056789: M11 base 9 check digit 8.
    checkFields(
        lines,
        {
            {0, 1, "10400000         2123456780001900000000000654321    01234500000005678909"},
            {0, 73, "FRIGORIFICO ZELNA LTDA        CAIXA ECONOMICA FEDERAL       "},
            {0, 133, "          11512202612000000000703000000"},
            {0, 192, "REMESSA-TESTE       "},
            {1, 1, "10400011R0100020 20123456780001900000000000654321    01234500000005678909"},
            {1, 74, "FRIGORIFICO ZELNA LTDA        " + QString(80, u' ') + "0000000715122026"},
            {2, 1, "1040001300001P 0101234500000005678909         00012345678111220000000SN-1"},
            {2, 74, "    1003202500000000001500000000 02A01022025"},
            {2, 118, "100000000000000000000150000000000000000000000000000000000000007"},
            {2, 181,
             "000000000000200SN-1                     30020000"
             "9"},
            {3, 1, "1040001300002Q 011000012345678909JOAO DA SILVA"},
            {3, 74,
             "RUA A 10 SALA 2                         CENTRO         87654000CURITIBA       PR"},
            {3, 154, QString(16, u'0') + QString(71, u' ')},
            {4, 9, "00003P 31"},
            {4, 61, "11"},
            {4, 118, "4" + QString(23, u'0') + "105032025000000000000500"},
            {4, 221, "1101120"},
            {5, 9, "00004Q 31"},
            {6, 1,
             "10400015         000006" + QString(23, u'0') + QString(23, u' ') + QString(23, u'0') +
                 QString(148, u' ')},
            {7, 1, "10499999         000001000008" + QString(211, u' ')},
        });
}

TEST(Banco104Files, Cnab400RemittanceFields) {
    FileFixture f;
    f.cobranca.NumeroArquivo = 7;
    auto t = newFileTitle("104");
    t->Instrucoes = QStringList{"Nao receber apos", "o vencimento do titulo"};
    t->TipoOcorrencia = toRemessaBaixar;
    f.cobranca.Titulos.Add(*t);
    ASSERT_TRUE(f.cobranca.GerarRemessa());
    const QStringList lines = f.writtenLines();
    ASSERT_EQ(lines.size(), 3);
    checkFields(
        lines,
        {
            {0, 1, "01REMESSA01COBRANCA       1234000000567890    FRIGORIFICO ZELNA LTDA"},
            {0, 77, "104C ECON FEDERAL 151226"},
            {0, 390, "00007000001"},
            {1, 1, "102123456780001901234000000567890  00SN-1"},
            {1, 63,
             "0012345678" + t->CalcularDigitoNossoNumero() + "   NAO RECEBER APOS O VENCIMENTO 12"},
            {1, 109,
             "01SN-1      1003250000000015000104000000"
             "9N010225    "},
            {1, 161, QString(58, u'0') + "0100012345678909JOAO DA SILVA"},
            {1, 275, "RUA A 10 SALA 2"},
            {1, 327, "87654000CURITIBA       PR" + QString(16, u'0')},
            {1, 390, "00001000002"},
            {2, 1, "9" + QString(393, u' ') + "000003"},
        });
    f.cobranca.LayoutArquivo = laOutro;
    QFile::remove(f.cobranca.NomeArquivo);
    EXPECT_FALSE(f.cobranca.GerarRemessa());
    EXPECT_FALSE(QFile::exists(f.cobranca.NomeArquivo));
}

QString segmentT(const QString& p, const QString& q, const QString& ocorrencia) {
    return Record(240)
        .at(1, "10400013")
        .at(9, "00001T ")
        .at(16, ocorrencia)
        .at(47, field(p, 48, 57))
        .at(59, field(p, 63, 73))
        .at(74, field(p, 78, 100))
        .at(133, field(q, 18, 33))
        .at(149, field(q, 34, 73))
        .at(199, "000000000000250")
        .at(214, "AB12")
        .line();
}

QString segmentU(const QString& p) {
    return Record(240)
        .at(1, "10400013")
        .at(9, "00002U ")
        .at(18, field(p, 127, 141))
        .at(33, field(p, 151, 165))
        .at(48, field(p, 181, 195))
        .at(63, field(p, 166, 180))
        .at(108, "         000300")
        .at(146, "12032025")
        .line();
}

TEST(Banco104Files, Cnab240ReadBackFromTheBanksReturn) {
    FileFixture f;
    f.cobranca.LayoutArquivo = laCNAB240;
    f.cobranca.NumeroArquivo = 7;
    auto sent = newFileTitle("104");
    f.cobranca.Titulos.Add(*sent);
    ASSERT_TRUE(f.cobranca.GerarRemessa());
    const QStringList remessa = f.writtenLines();
    const QString header = Record(240).at(1, remessa[0]).at(143, "2").line();
    const QString batch = Record(240).at(1, remessa[1]).at(9, "T01").line();
    const QString t = segmentT(remessa[2], remessa[3], "06");
    const QString u = segmentU(remessa[2]);
    const QString& batchTrailer = remessa[4];
    const QString& fileTrailer = remessa[5];

    f.writeReturn(
        {header, batch, t, u, segmentT(remessa[2], remessa[3], "99"), batchTrailer, fileTrailer});
    ASSERT_TRUE(f.cobranca.LerRetorno());
    EXPECT_EQ(f.cobranca.LayoutArquivo, laCNAB240);
    EXPECT_EQ(f.cobranca.NumeroArquivo, 7);
    EXPECT_EQ(f.cobranca.DataArquivo, dayCountOf(2026, 12, 15));
    ASSERT_EQ(f.cobranca.Titulos.Count(), 2);
    const TwzTitulo& got = f.cobranca.Titulos.Items(0);
    EXPECT_EQ(got.Cedente.Nome, "FRIGORIFICO ZELNA LTDA");
    EXPECT_EQ(got.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(got.Cedente.CodigoCedente, "0000000000654321");
    EXPECT_EQ(got.Cedente.ContaBancaria.NumeroConta, "000000056789");
    EXPECT_EQ(got.Cedente.ContaBancaria.Banco.Codigo(), "104");
    EXPECT_EQ(got.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(got.NossoNumero, "0012345678");
    EXPECT_EQ(got.SeuNumero, "0000000SN-1");
    EXPECT_EQ(got.DataVencimento, sent->DataVencimento);
    EXPECT_EQ(got.ValorDocumento, sent->ValorDocumento);
    EXPECT_EQ(got.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(got.Sacado.NumeroCPFCGC, "000012345678909");
    EXPECT_EQ(got.Sacado.Nome, "JOAO DA SILVA");
    EXPECT_EQ(got.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(got.MotivoRejeicaoComando, "AB12      ");
    EXPECT_EQ(got.ValorMoraJuros, sent->ValorMoraJuros);
    EXPECT_EQ(got.ValorAbatimento, sent->ValorAbatimento);
    EXPECT_EQ(got.ValorIOF, sent->ValorIOF);
    EXPECT_EQ(got.ValorOutrasDespesas, Currency::fromCents(300));
    EXPECT_EQ(got.DataCredito, dayCountOf(2025, 3, 12));
    EXPECT_EQ(f.cobranca.Titulos.Items(1).TipoOcorrencia, toRetornoOutrasOcorrencias);

    // Other segments, and the trailer and header of a further batch, are passed over.
    const QString segmentY = Record(240).at(1, u).at(14, "Y").line();
    f.writeReturn({header, batch, t, u, segmentY, batchTrailer, batch, t, u, segmentY, batchTrailer,
                   fileTrailer});
    ASSERT_TRUE(f.cobranca.LerRetorno());
    ASSERT_EQ(f.cobranca.Titulos.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(f.cobranca.Titulos.Items(i).TipoOcorrencia, toRetornoLiquidado);
        EXPECT_EQ(f.cobranca.Titulos.Items(i).DataCredito, dayCountOf(2025, 3, 12));
    }

    struct Case {
        const char* what;
        QStringList lines;
        QString message;
    };
    const Case cases[] = {
        {"not a return batch",
         {header, remessa[1], t, u, batchTrailer, fileTrailer},
         "Este não é um lote de retorno de cobrança"},
        {"no file trailer",
         {header, batch, t, u, batchTrailer},
         "Linha 4 do arquivo retorno: registro de tipo \"3\" onde o layout tem o tipo \"5\""},
        {"letter in an amount",
         {header, batch, Record(240).at(1, t).at(90, "X").line(), u, batchTrailer, fileTrailer},
         "Linha 3 do arquivo retorno, posições 82 a 96: \"00000000X015000\" não é um número"},
        {"short line",
         {header, batch, t, u.left(200), batchTrailer, fileTrailer},
         "Linha 4 do arquivo retorno tem 200 caracteres; o registro tem 240 caracteres"},
        {"remittance, not return", remessa,
         f.cobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240"},
        // It would make a title of no nosso número, or a second copy of the title before it.
        {"segment U first",
         {header, batch, u, t, u, batchTrailer, fileTrailer},
         "Linha 3 do arquivo retorno: segmento U sem o segmento T do título"},
        {"segment U after a pair",
         {header, batch, t, u, u, batchTrailer, fileTrailer},
         "Linha 5 do arquivo retorno: segmento U sem o segmento T do título"},
    };
    const QStringList former{header, batch, t, u, batchTrailer, fileTrailer};
    for (const Case& c : cases) {
        f.writeReturn(former);
        ASSERT_TRUE(f.cobranca.LerRetorno());
        f.writeReturn(c.lines);
        EXPECT_EQ(messageOf([&] { f.cobranca.LerRetorno(); }), c.message) << c.what;
        EXPECT_EQ(f.cobranca.Titulos.Count(), 0) << c.what;
        EXPECT_EQ(f.cobranca.DataArquivo, 0) << c.what;
        EXPECT_EQ(f.cobranca.NumeroArquivo, 0) << c.what;
    }
}

TEST(Banco104Files, CountsThatDoNotFitAreRefused) {
    FileFixture f;
    f.cobranca.LayoutArquivo = laCNAB240;
    auto t = newFileTitle("104");
    t->DataProtesto = t->DataVencimento + 100;
    f.cobranca.Titulos.Add(*t);
    EXPECT_EQ(
        messageOf([&] { f.cobranca.GerarRemessa(); }),
        "O valor \"100\" não cabe em um campo de 2 dígitos - posições 222 a 223 - Nosso número: "
        "12345678 / Seu número: SN-1");
    t->DataProtesto = 0;
    t->TipoOcorrencia = toRemessaOutrasOcorrencias;
    f.cobranca.Titulos.SetItem(0, std::move(t));
    EXPECT_EQ(messageOf([&] { f.cobranca.GerarRemessa(); }),
              "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: SN-1");
    EXPECT_FALSE(QFile::exists(f.cobranca.NomeArquivo));
}

}  // namespace
