// The report of a remittance or return: the file block, the title block with each of its lines
// and conditions, amounts and dates in the module's format settings, and the banks that have no
// rule class.
#include <gtest/gtest.h>

#include <functional>

#include "tests/bankslip/slip_fixture.h"

namespace {

const QString kEquals(80, u'=');
const QString kDashes(80, u'-');

QStringList fileBlock(const QString& data, const QString& layout = "CNAB400",
                      const QString& movimento = "Retorno") {
    return {kEquals,
            "",
            "Nome do arquivo  : ",
            "Número do arquivo: 0",
            "Data do arquivo  : " + data,
            "Layout do arquivo: " + layout,
            "Tipo de movimento: " + movimento,
            "",
            kEquals};
}

// The lines of a title with nothing set but what `Create` gives, the occurrence line apart.
QStringList defaultTitleAfter(const QString& ocorrencia) {
    const QString identidade = " Nome / CPF      :  /    .   .   .   -  ";
    return {"",
            "Tipo ocorrência  : " + ocorrencia,
            "Valor documento  : 0,00",
            "CEDENTE",
            identidade,
            "SACADO",
            identidade,
            "",
            kDashes};
}

struct Case {
    const char* what;
    std::function<void(TwzCobranca&)> fill;
    QStringList report;  // empty when `message` is raised
    QString message;
};

TwzTitulo& newTitleIn(TwzCobranca& c) {
    auto t = std::make_unique<TwzTitulo>();
    TwzTitulo& ref = *t;
    c.Titulos.Insert(c.Titulos.Count(), std::move(t));
    return ref;
}

TEST(Relatorio, EdgeCases) {
    const Case cases[] = {
        {"empty file object", [](TwzCobranca&) {}, fileBlock("30/12/1899"), ""},
        {"file date with its time, CNAB240 remittance test",
         [](TwzCobranca& c) {
             c.NomeArquivo = "/tmp/remessa.txt";
             c.NumeroArquivo = 1234;
             c.DataArquivo = dayCountOf(2026, 12, 15) + 0.75;
             c.LayoutArquivo = laCNAB240;
             c.TipoMovimento = tmRemessaTeste;
         },
         QStringList{kEquals, "", "Nome do arquivo  : /tmp/remessa.txt", "Número do arquivo: 1234",
                     "Data do arquivo  : 15/12/2026 18:00:00", "Layout do arquivo: CNAB240",
                     "Tipo de movimento: Remessa - Teste", "", kEquals},
         ""},
        {"other layout and movements",
         [](TwzCobranca& c) {
             c.LayoutArquivo = laOutro;
             c.TipoMovimento = tmOutro;
         },
         fileBlock("30/12/1899", "Outro", "Outro"), ""},
        {"return test", [](TwzCobranca& c) { c.TipoMovimento = tmRetornoTeste; },
         fileBlock("30/12/1899", "CNAB400", "Retorno - Teste"), ""},
        {"remittance", [](TwzCobranca& c) { c.TipoMovimento = tmRemessa; },
         fileBlock("30/12/1899", "CNAB400", "Remessa"), ""},
        {"defaults only", [](TwzCobranca& c) { newTitleIn(c); },
         fileBlock("30/12/1899") + defaultTitleAfter("Registrar o título no banco"), ""},
        {"occurrence outside the list",
         [](TwzCobranca& c) { newTitleIn(c).TipoOcorrencia = toRetornoLiquidadoParcialmente; },
         fileBlock("30/12/1899") + defaultTitleAfter("Outra ocorrência não identificada"), ""},
        {"discount with its date",
         [](TwzCobranca& c) {
             TwzTitulo& t = newTitleIn(c);
             t.ValorDesconto = Currency::fromCents(200);
             t.DataDesconto = dayCountOf(2025, 3, 5);
         },
         fileBlock("30/12/1899") +
             QStringList{"", "Tipo ocorrência  : Registrar o título no banco",
                         "Valor documento  : 0,00", "Desconto até     : 05/03/2025",
                         "Vr. desconto/dia : 2,00", "CEDENTE",
                         " Nome / CPF      :  /    .   .   .   -  ", "SACADO",
                         " Nome / CPF      :  /    .   .   .   -  ", "", kDashes},
         ""},
        {"discount without a date",
         [](TwzCobranca& c) { newTitleIn(c).ValorDesconto = Currency::fromCents(200); },
         fileBlock("30/12/1899") +
             QStringList{"", "Tipo ocorrência  : Registrar o título no banco",
                         "Valor documento  : 0,00", "Valor desconto   : 2,00", "CEDENTE",
                         " Nome / CPF      :  /    .   .   .   -  ", "SACADO",
                         " Nome / CPF      :  /    .   .   .   -  ", "", kDashes},
         ""},
        {"tiOutro unmasked, a company masked, blank texts and negative amounts left out",
         [](TwzCobranca& c) {
             TwzTitulo& t = newTitleIn(c);
             t.Cedente.TipoInscricao = tiOutro;
             t.Cedente.Nome = "Zelna";
             t.Cedente.NumeroCPFCGC = "0012345";
             t.Sacado.TipoInscricao = tiPessoaJuridica;
             t.Sacado.Nome = "Loja";
             t.Sacado.NumeroCPFCGC = "12345678000190";
             t.SeuNumero = "   ";
             t.Cedente.CodigoCedente = " ";
             t.ValorDespesaCobranca = Currency::fromCents(-100);
             t.ValorDesconto = Currency::fromCents(-5);
             t.ValorDocumento = Currency::fromCents(-1234567);
         },
         fileBlock("30/12/1899") + QStringList{"", "Tipo ocorrência  : Registrar o título no banco",
                                               "Valor documento  : -12.345,67", "CEDENTE",
                                               " Nome / Inscrição: Zelna / 0012345", "SACADO",
                                               " Nome / CNPJ     : Loja / 12.345.678/0001-90", "",
                                               kDashes},
         ""},
        {"nosso número with the digit of a bank without rule class",
         [](TwzCobranca& c) {
             TwzTitulo& t = newTitleIn(c);
             t.NossoNumero = "123";
             t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
             t.Cedente.ContaBancaria.Banco.SetCodigo("999");
         },
         {},
         "Os boletos para o banco 999 não estão disponíveis"},
        {"payer's account at a bank without rule class",
         [](TwzCobranca& c) {
             newTitleIn(c);
             newTitleIn(c).Sacado.ContaBancaria.Banco.SetCodigo("999");
         },
         {},
         "O banco 999 não está disponível"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwzCobranca cobranca;
        c.fill(cobranca);
        QStringList report;
        EXPECT_EQ(messageOf([&] { report = cobranca.Relatorio(); }), c.message);
        EXPECT_EQ(report, c.report);
    }
}

// Every line of a title block, in its order, with the labels' colons lined up.
TEST(Relatorio, EveryLineOfATitle) {
    TwzCobranca cobranca;
    cobranca.NumeroArquivo = 3;
    cobranca.TipoMovimento = tmRemessa;
    TwzTitulo& t = newTitleIn(cobranca);
    t.TipoOcorrencia = toRemessaProtestar;
    t.MotivoRejeicaoComando = "M1";
    t.SeuNumero = "SN-1";
    t.NossoNumero = "12345678";
    t.Carteira = "109";
    t.NumeroDocumento = "DOC-9";
    t.DataDocumento = dayCountOf(2025, 2, 1);
    t.DataVencimento = dayCountOf(2025, 3, 10) + 0.5;
    t.DataOcorrencia = dayCountOf(2025, 3, 11);
    t.DataCredito = dayCountOf(2025, 3, 12);
    t.ValorDocumento = Currency::fromCents(123456789);
    t.ValorDespesaCobranca = Currency::fromCents(250);
    t.DataAbatimento = dayCountOf(2025, 3, 5);
    t.ValorAbatimento = Currency::fromCents(1000);
    t.DataDesconto = dayCountOf(2025, 3, 1);
    t.ValorDesconto = Currency::fromCents(100);
    t.DataMoraJuros = dayCountOf(2025, 3, 11);
    t.ValorMoraJuros = Currency::fromUnits(3333);
    t.ValorOutrosCreditos = Currency::fromCents(400);
    t.ValorIOF = Currency::fromCents(7);
    t.ValorOutrasDespesas = Currency::fromCents(300);
    t.DataProtesto = dayCountOf(2025, 3, 20);
    t.DataBaixa = dayCountOf(2025, 4, 10);
    TwzCedente& cedente = t.Cedente;
    cedente.TipoInscricao = tiPessoaJuridica;
    cedente.NumeroCPFCGC = "12345678000190";
    cedente.Nome = "FRIGORIFICO ZELNA";
    cedente.Endereco.Rua = "Rua A";
    cedente.Endereco.Numero = "10";
    cedente.Endereco.Complemento = "Sala 2";
    cedente.Endereco.Bairro = "Centro";
    cedente.Endereco.Cidade = "Curitiba";
    cedente.Endereco.Estado = "PR";
    cedente.Endereco.CEP = "80010120";
    cedente.ContaBancaria.Banco.SetCodigo("341");
    cedente.ContaBancaria.CodigoAgencia = " 0057 ";
    cedente.ContaBancaria.NumeroConta = "12345";
    cedente.ContaBancaria.DigitoConta = "7";
    cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    cedente.CodigoCedente = " 54321";
    cedente.DigitoCodigoCedente = "6 ";
    t.Sacado.Nome = "João";
    t.Sacado.NumeroCPFCGC = "12345678909";
    t.Sacado.Endereco.Cidade = "Lapa";
    t.Sacado.ContaBancaria.Banco.SetCodigo("104");
    t.Sacado.ContaBancaria.CodigoAgencia = "1234";
    t.Instrucoes = QStringList{"Não receber após o vencimento", "Multa de 2%"};

    const QStringList report = cobranca.GerarRelatorio();
    QStringList file = fileBlock("30/12/1899", "CNAB400", "Remessa");
    file[3] = "Número do arquivo: 3";
    ASSERT_EQ(report.mid(0, 9), file);
    // 1.234.567,89 - 2,50 - 10,00 - 1,00 + 0,3333 + 4,00 - 3,00
    const QStringList expected = {
        "",
        "Tipo ocorrência  : Protestar o título",
        "Motivo rejeição  : M1",
        "Seu número       : SN-1",
        "Nosso número     : 12345678-0",
        "Carteira         : 109",
        "Número documento : DOC-9",
        "Data documento   : 01/02/2025",
        "Data vencimento  : 10/03/2025",
        "Data ocorrência  : 11/03/2025",
        "Data crédito     : 12/03/2025",
        "Valor documento  : 1.234.567,89",
        "Despesa cobrança : 2,50",
        "Abatimento até   : 05/03/2025",
        "Valor abatimento : 10,00",
        "Desconto até     : 01/03/2025",
        "Vr. desconto/dia : 1,00",
        "Juros a partir de: 11/03/2025",
        "Valor juros/dia  : 0,33",
        "Outros acréscimos: 4,00",
        "Valor IOF        : 0,07",
        "Valor do crédito : 1.234.555,72",
        "Protestar em     : 20/03/2025",
        "Baixar em        : 10/04/2025",
        "CEDENTE",
        " Nome / CNPJ     : FRIGORIFICO ZELNA / 12.345.678/0001-90",
        " Endereço        : Rua A 10 Sala 2 - Centro - Curitiba - PR - 80010-120",
        " Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 0057 / 12345-7",
        " Código cedente  : 54321-6",
        "SACADO",
        " Nome / CPF      : João /    .123.456.789-09",
        " Endereço        :    -  - Lapa -  -      -   ",
        " Banco/Ag./Conta : 104-0 - Caixa Econ. Federal / 1234 / -",
        "<INSTRUÇÕES>     :",
        "Não receber após o vencimento\nMulta de 2%\n",
        "",
        kDashes,
    };
    EXPECT_EQ(report.mid(9), expected);
}

// The credit is computed on the four decimals and rounded once, when written.
TEST(Relatorio, CreditRoundsOnceFromTheFourDecimals) {
    TwzCobranca cobranca;
    TwzTitulo& t = newTitleIn(cobranca);
    t.DataCredito = dayCountOf(2025, 3, 12);
    t.ValorDocumento = Currency::fromUnits(10049);  // 1,0049
    t.ValorMoraJuros = Currency::fromUnits(49);     // 0,0049
    const QStringList report = cobranca.GerarRelatorio();
    EXPECT_TRUE(report.contains("Valor documento  : 1,00"));
    EXPECT_TRUE(report.contains("Valor mora/juros : 0,00"));
    EXPECT_TRUE(report.contains("Valor do crédito : 1,01"));
}

}  // namespace
