// Bank 104's CNAB400 remittance and return.
#include "bankslip/banco104_files.h"
#include "bankslip/cnab400_return.h"
#include "bankslip/code_table.h"
#include "bankslip/field_format.h"
#include "bankslip/file_codes.h"
#include "bankslip/file_record.h"
#include "bankslip/slip_error.h"
#include "bankslip/wz_cobranca.h"

namespace {

constexpr int kWidth = 400;

// Positions 80-82 of a return detail; any other code is toRetornoOutrasOcorrencias.
constexpr CodeRow<qint64, TTipoOcorrencia> kReturnOccurrences[] = {
    {1, toRetornoRegistroConfirmado},
    {2, toRetornoBaixado},
    {3, toRetornoAbatimentoConcedido},
    {4, toRetornoAbatimentoCancelado},
    {5, toRetornoVencimentoAlterado},
    {6, toRetornoDadosAlterados},
    {7, toRetornoDadosAlterados},
    {8, toRetornoDadosAlterados},
    {9, toRetornoDadosAlterados},
    {10, toRetornoDadosAlterados},
    {11, toRetornoDadosAlterados},
    {12, toRetornoDadosAlterados},
    {20, toRetornoTituloEmSer},
    {21, toRetornoLiquidado},
    {22, toRetornoLiquidado},
    {23, toRetornoBaixado},
    {24, toRetornoBaixado},
    {25, toRetornoProtestado},
    {26, toRetornoEncaminhadoACartorio},
    {27, toRetornoProtestoSustado},
    {28, toRetornoProtestoOuSustacaoEstornado},
    {29, toRetornoProtestoOuSustacaoEstornado},
    {30, toRetornoDadosAlterados},
    {31, toRetornoDebitoTarifas},
    {32, toRetornoDebitoTarifas},
    {33, toRetornoBaixaOuLiquidacaoEstornada},
    {99, toRetornoRegistroRecusado},
};

QString headerRecord(const TwzCobranca& c, const TwzTitulo& t) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    return RecordBuilder(kWidth, QStringLiteral("cabeçalho do arquivo"))
        .put(1, QStringLiteral("01REMESSA01"))
        .L(12, 15, QStringLiteral("COBRANCA"))
        .Z(27, 4, conta.CodigoAgencia)
        .Z(31, 11, conta.NumeroConta)
        .L(42, 1, conta.DigitoConta)
        .blanks(43, 4)
        .L(47, 30, t.Cedente.Nome)
        .Z(77, 3, conta.Banco.Codigo())
        .L(80, 15, QStringLiteral("C ECON FEDERAL"))
        .date(95, fileDate(c.DataArquivo), "ddMMyy")
        .blanks(101, 289)
        .Z(390, 5, QString::number(c.NumeroArquivo))
        .put(395, QStringLiteral("000001"))
        .line();
}

QString detailRecord(const TwzTitulo& t, int index) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    const TwzEndereco& endereco = t.Sacado.Endereco;
    return RecordBuilder(kWidth, titleIdentification(t))
        .put(1, QStringLiteral("1"))
        .put(2, inscriptionCode(t.Cedente.TipoInscricao))
        .Z(4, 14, t.Cedente.NumeroCPFCGC)
        .Z(18, 4, conta.CodigoAgencia)
        .Z(22, 11, conta.NumeroConta)
        .L(33, 1, conta.DigitoConta)
        .blanks(34, 2)
        .put(36, QStringLiteral("00"))
        .L(38, 25, t.SeuNumero)
        .Z(63, 10, t.NossoNumero)
        .Z(73, 1, t.CalcularDigitoNossoNumero())
        .blanks(74, 3)
        .L(77, 30, t.Instrucoes.join(u' '))
        .Z(107, 2, t.Carteira)
        .put(109, QStringLiteral("01"))
        .L(111, 10, t.SeuNumero)
        .date(121, t.DataVencimento, "ddMMyy")
        .cents(127, 13, t.ValorDocumento)
        .Z(140, 3, conta.Banco.Codigo())
        .zeros(143, 5)
        .put(148, QStringLiteral("09"))
        .put(150, QStringLiteral("N"))
        .date(151, t.DataDocumento, "ddMMyy")
        .blanks(157, 4)
        .zeros(161, 58)
        .put(219, inscriptionCode(t.Sacado.TipoInscricao))
        .Z(221, 14, t.Sacado.NumeroCPFCGC)
        .L(235, 40, t.Sacado.Nome)
        .L(275, 40, addressLine(endereco))
        .L(315, 12, endereco.Bairro)
        .zeroFilledRight(327, 8, endereco.CEP)
        .L(335, 15, endereco.Cidade)
        .B(350, 2, endereco.Estado)
        .zeros(352, 16)
        .blanks(368, 22)
        .put(390, QStringLiteral("0000"))
        .put(394, QStringLiteral("1"))
        .Z(395, 6, QString::number(index + 2))
        .line();
}

}  // namespace

bool GerarRemessaCNAB400(TwzCobranca& cobranca, QStringList& remessa) {
    remessa.clear();
    const TwzTituloList& titulos = cobranca.Titulos;
    remessa.append(headerRecord(cobranca, titulos.Items(0)));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TwzTitulo& t = titulos.Items(i);
        if (t.Cedente.ContaBancaria.Banco.threeDigitCode() != u"104")
            throw SlipError(QStringLiteral("Titulo não pertence ao banco %1 - %2")
                                .arg(QString::fromLatin1(banco104::kCodigo),
                                     QString::fromUtf8(banco104::kNome)));
        remessa.append(detailRecord(t, i));
    }
    remessa.append(RecordBuilder(kWidth)
                       .put(1, QStringLiteral("9"))
                       .blanks(2, 393)
                       .Z(395, 6, QString::number(titulos.Count() + 2))
                       .line());
    return true;
}

bool LerRetornoCNAB400(TwzCobranca& cobranca, const QStringList& retorno) {
    clearReturn(cobranca);
    checkReturnNotEmpty(retorno);
    if (retorno.at(0).size() != kWidth) {
        cobranca.LayoutArquivo = laOutro;
        throw SlipError(QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 "
                                       "bytes")
                            .arg(retorno.at(0).size()));
    }
    cobranca.LayoutArquivo = laCNAB400;
    if (!isCnab400CollectionReturn(retorno.at(0)))
        throw SlipError(
            cobranca.NomeArquivo +
            QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    return readCnab400Titles(
        {QString::fromLatin1(banco104::kCodigo), banco104::otherBankMessage(), 390, 394}, cobranca,
        retorno, [](const ReturnRecord& r, TwzTitulo& t) {
            TwzContaBancaria& conta = t.Cedente.ContaBancaria;
            conta.NumeroConta = r.text(22, 32);
            conta.DigitoConta = r.text(33, 33);
            t.NossoNumero = r.text(63, 72);
            t.MotivoRejeicaoComando = r.text(80, 82);
            t.TipoOcorrencia =
                lookup(kReturnOccurrences, r.number(80, 82), toRetornoOutrasOcorrencias);
            t.Carteira = r.text(107, 108);
            t.DataCredito = r.date(294, 299);
        });
}
