// Bank 104's CNAB400 remittance and return.
#include "bankslip/banco104_files.h"
#include "bankslip/cnab400_return.h"
#include "bankslip/field_format.h"
#include "bankslip/file_codes.h"
#include "bankslip/file_record.h"
#include "bankslip/slip_error.h"
#include "bankslip/wz_cobranca.h"

namespace {

constexpr int kWidth = 400;

TTipoOcorrencia returnOccurrence(qint64 code) {
    switch (code) {
        case 1:
            return toRetornoRegistroConfirmado;
        case 2:
        case 23:
        case 24:
            return toRetornoBaixado;
        case 3:
            return toRetornoAbatimentoConcedido;
        case 4:
            return toRetornoAbatimentoCancelado;
        case 5:
            return toRetornoVencimentoAlterado;
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 30:
            return toRetornoDadosAlterados;
        case 20:
            return toRetornoTituloEmSer;
        case 21:
        case 22:
            return toRetornoLiquidado;
        case 25:
            return toRetornoProtestado;
        case 26:
            return toRetornoEncaminhadoACartorio;
        case 27:
            return toRetornoProtestoSustado;
        case 28:
        case 29:
            return toRetornoProtestoOuSustacaoEstornado;
        case 31:
        case 32:
            return toRetornoDebitoTarifas;
        case 33:
            return toRetornoBaixaOuLiquidacaoEstornada;
        case 99:
            return toRetornoRegistroRecusado;
        default:
            return toRetornoOutrasOcorrencias;
    }
}

QString headerRecord(const TwzCobranca& c, const TwzTitulo& t) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    return RecordBuilder(kWidth, QStringLiteral("cabeçalho do arquivo"))
        .put(QStringLiteral("01REMESSA01"))
        .L(15, QStringLiteral("COBRANCA"))
        .Z(4, conta.CodigoAgencia)
        .Z(11, conta.NumeroConta)
        .L(1, conta.DigitoConta)
        .blanks(4)
        .L(30, t.Cedente.Nome)
        .Z(3, conta.Banco.Codigo())
        .L(15, QStringLiteral("C ECON FEDERAL"))
        .date(fileDate(c.DataArquivo), "ddMMyy")
        .blanks(289)
        .Z(5, QString::number(c.NumeroArquivo))
        .put(QStringLiteral("000001"))
        .line();
}

QString detailRecord(const TwzTitulo& t, int index) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    const TwzEndereco& endereco = t.Sacado.Endereco;
    return RecordBuilder(kWidth, titleIdentification(t))
        .put(QStringLiteral("1"))
        .put(inscriptionCode(t.Cedente.TipoInscricao))
        .Z(14, t.Cedente.NumeroCPFCGC)
        .Z(4, conta.CodigoAgencia)
        .Z(11, conta.NumeroConta)
        .L(1, conta.DigitoConta)
        .blanks(2)
        .put(QStringLiteral("00"))
        .L(25, t.SeuNumero)
        .Z(10, t.NossoNumero)
        .Z(1, t.CalcularDigitoNossoNumero())
        .blanks(3)
        .L(30, t.Instrucoes.join(u' '))
        .Z(2, t.Carteira)
        .put(QStringLiteral("01"))
        .L(10, t.SeuNumero)
        .date(t.DataVencimento, "ddMMyy")
        .cents(13, t.ValorDocumento)
        .Z(3, conta.Banco.Codigo())
        .zeros(5)
        .put(QStringLiteral("09N"))
        .date(t.DataDocumento, "ddMMyy")
        .blanks(4)
        .zeros(58)
        .put(inscriptionCode(t.Sacado.TipoInscricao))
        .Z(14, t.Sacado.NumeroCPFCGC)
        .L(40, t.Sacado.Nome)
        .L(40, addressLine(endereco))
        .L(12, endereco.Bairro)
        .zeroFilledRight(8, endereco.CEP)
        .L(15, endereco.Cidade)
        .B(2, endereco.Estado)
        .zeros(16)
        .blanks(22)
        .put(QStringLiteral("00001"))
        .Z(6, QString::number(index + 2))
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
                       .put(QStringLiteral("9"))
                       .blanks(393)
                       .Z(6, QString::number(titulos.Count() + 2))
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
            t.TipoOcorrencia = returnOccurrence(r.number(80, 82));
            t.Carteira = r.text(107, 108);
            t.DataCredito = r.date(294, 299);
        });
}
