// The CNAB400 writer and reader of banks 341 and 653.
#include "bankslip/cnab400_files.h"

#include "bankslip/cnab400_return.h"
#include "bankslip/field_format.h"
#include "bankslip/file_codes.h"
#include "bankslip/file_record.h"
#include "bankslip/slip_error.h"
#include "bankslip/wz_cobranca.h"

namespace {

constexpr int kWidth = 400;

// Empty when the layout has no code for the occurrence.
QString remittanceOccurrence(TTipoOcorrencia ocorrencia) {
    switch (ocorrencia) {
        case toRemessaAlterarNumeroControle:
            return QStringLiteral("08");
        case toRemessaCancelarInstrucaoProtesto:
            return QStringLiteral("18");
        case toRemessaDispensarJuros:
            return QStringLiteral("47");
        default:
            return sharedRemittanceCode(ocorrencia);
    }
}

QString remittanceKind(TEspecieDocumento especie) {
    switch (especie) {
        case edDuplicataMercantil:
        case edDuplicataMercantialIndicacao:
            return QStringLiteral("01");
        case edNotaPromissoria:
        case edNotaPromissoriaRural:
            return QStringLiteral("02");
        case edNotaSeguro:
            return QStringLiteral("03");
        case edMensalidadeEscolar:
            return QStringLiteral("04");
        case edRecibo:
            return QStringLiteral("05");
        case edContrato:
            return QStringLiteral("06");
        case edCosseguros:
            return QStringLiteral("07");
        case edDuplicataServico:
        case edDuplicataServicoIndicacao:
            return QStringLiteral("08");
        case edLetraCambio:
            return QStringLiteral("09");
        case edNotaDebito:
            return QStringLiteral("13");
        default:
            return QStringLiteral("99");
    }
}

TTipoOcorrencia returnOccurrence(qint64 code) {
    switch (code) {
        case 2:
            return toRetornoRegistroConfirmado;
        case 3:
            return toRetornoRegistroRecusado;
        case 6:
        case 8:
            return toRetornoLiquidado;
        case 9:
            return toRetornoBaixado;
        case 11:
            return toRetornoTituloEmSer;
        case 12:
            return toRetornoAbatimentoConcedido;
        case 13:
            return toRetornoAbatimentoCancelado;
        case 14:
            return toRetornoVencimentoAlterado;
        case 16:
        case 17:
            return toRetornoComandoRecusado;
        case 19:
            return toRetornoRecebimentoInstrucaoProtestar;
        case 20:
            return toRetornoRecebimentoInstrucaoSustarProtesto;
        case 23:
            return toRetornoEncaminhadoACartorio;
        case 32:
            return toRetornoProtestado;
        case 34:
        case 45:
            return toRetornoDespesasProtesto;
        case 35:
        case 46:
            return toRetornoDespesasSustacaoProtesto;
        case 26:
        case 27:
        case 28:
        case 29:
        case 30:
        case 33:
        case 36:
        case 37:
        case 38:
        case 39:
        case 40:
        case 41:
        case 42:
        case 43:
        case 44:
        case 48:
        case 51:
        case 52:
        case 53:
        case 54:
        case 55:
        case 56:
            return toRetornoDebitoTarifas;
        default:
            return toRetornoOutrasOcorrencias;
    }
}

TEspecieDocumento returnKind(const ReturnRecord& r, int from, int to) {
    if (r.trimmed(from, to).isEmpty())
        return edOutros;
    switch (r.number(from, to)) {
        case 1:
            return edDuplicataMercantil;
        case 2:
            return edNotaPromissoria;
        case 3:
            return edNotaSeguro;
        case 4:
            return edMensalidadeEscolar;
        case 5:
            return edRecibo;
        case 6:
            return edContrato;
        case 7:
            return edCosseguros;
        case 8:
            return edDuplicataServico;
        case 9:
            return edLetraCambio;
        case 13:
            return edNotaDebito;
        default:
            return edOutros;
    }
}

QString headerRecord(const TwzTitulo& t, const Cnab400Bank& bank, TDateTime dataArquivo) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    return RecordBuilder(kWidth, QStringLiteral("cabeçalho do arquivo"))
        .put(QStringLiteral("01REMESSA01"))
        .L(15, QStringLiteral("COBRANCA"))
        .Z(4, conta.CodigoAgencia)
        .put(QStringLiteral("00"))
        .Z(5, conta.NumeroConta)
        .L(1, conta.DigitoConta)
        .blanks(8)
        .L(30, t.Cedente.Nome)
        .Z(3, conta.Banco.Codigo())
        .L(15, bank.name)
        .date(dataArquivo, "ddMMyy")
        .blanks(294)
        .put(QStringLiteral("000001"))
        .line();
}

QString detailRecord(const TwzTitulo& t, const QString& ocorrencia, int index) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    const TwzEndereco& endereco = t.Sacado.Endereco;
    return RecordBuilder(kWidth, titleIdentification(t))
        .put(QStringLiteral("1"))
        .put(inscriptionCode(t.Cedente.TipoInscricao))
        .Z(14, t.Cedente.NumeroCPFCGC)
        .Z(4, conta.CodigoAgencia)
        .put(QStringLiteral("00"))
        .Z(5, conta.NumeroConta)
        .L(1, conta.DigitoConta)
        .blanks(8)
        .L(25, t.SeuNumero)
        .Z(8, t.NossoNumero)
        .zeros(13)
        .Z(3, t.Carteira)
        .blanks(21)
        .put(QStringLiteral("I"))
        .put(ocorrencia)
        .L(10, t.NumeroDocumento)
        .date(t.DataVencimento, "ddMMyy")
        .cents(13, t.ValorDocumento)
        .Z(3, conta.Banco.Codigo())
        .zeros(5)
        .put(remittanceKind(t.EspecieDocumento))
        .put(t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N"))
        .date(t.DataDocumento, "ddMMyy")
        .blanks(4)
        .cents(13, t.ValorMoraJuros)
        .dateOrZeros(t.DataDesconto, "ddMMyy")
        .cents(13, t.ValorDesconto)
        .cents(13, t.ValorIOF)
        .cents(13, t.ValorAbatimento)
        .put(inscriptionCode(t.Sacado.TipoInscricao))
        .Z(14, t.Sacado.NumeroCPFCGC)
        .L(30, t.Sacado.Nome)
        .blanks(10)
        .L(40, addressLine(endereco))
        .L(12, endereco.Bairro)
        .zeroFilledRight(8, endereco.CEP)
        .L(15, endereco.Cidade)
        .B(2, endereco.Estado)
        .blanks(43)
        .Z(6, QString::number(index + 2))
        .line();
}

}  // namespace

bool writeCnab400Remittance(const Cnab400Bank& bank, TwzCobranca& cobranca, QStringList& remessa) {
    remessa.clear();
    const TwzTituloList& titulos = cobranca.Titulos;
    remessa.append(headerRecord(titulos.Items(0), bank, fileDate(cobranca.DataArquivo)));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TwzTitulo& t = titulos.Items(i);
        if (t.Cedente.ContaBancaria.Banco.threeDigitCode() != bank.code)
            throw SlipError(
                QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(bank.code, bank.name));
        const QString ocorrencia = remittanceOccurrence(t.TipoOcorrencia);
        if (ocorrencia.isEmpty())
            throw SlipError(invalidOccurrenceMessage(t));
        remessa.append(detailRecord(t, ocorrencia, i));
    }
    remessa.append(RecordBuilder(kWidth)
                       .put(QStringLiteral("9"))
                       .blanks(393)
                       .Z(6, QString::number(titulos.Count() + 2))
                       .line());
    return true;
}

bool readCnab400Return(const Cnab400Bank& bank, TwzCobranca& cobranca, const QStringList& retorno) {
    clearReturn(cobranca);
    checkReturnNotEmpty(retorno);
    if (!isCnab400CollectionReturn(retorno.at(0)))
        throw SlipError(cobranca.NomeArquivo +
                        QStringLiteral(" não é um arquivo de retorno de cobrança"));
    const Cnab400Retorno layout{bank.code,
                                QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2")
                                    .arg(bank.code, bank.name),
                                109, 113};
    return readCnab400Titles(layout, cobranca, retorno, [](const ReturnRecord& r, TwzTitulo& t) {
        TwzContaBancaria& conta = t.Cedente.ContaBancaria;
        conta.NumeroConta = r.text(24, 28);
        t.Cedente.CodigoCedente = conta.NumeroConta;
        conta.DigitoConta = r.text(29, 29);
        t.Cedente.DigitoCodigoCedente = conta.DigitoConta;
        t.NossoNumero = r.text(63, 70);
        t.Carteira = r.text(83, 85);
        t.TipoOcorrencia = returnOccurrence(r.number(109, 110));
        t.EspecieDocumento = returnKind(r, 174, 175);
        t.DataCredito = r.date(296, 301);
        t.Sacado.TipoInscricao = tiOutro;
    });
}
