// The CNAB400 writer and reader of banks 341 and 653.
#include "bankslip/cnab400_files.h"

#include "bankslip/cnab400_return.h"
#include "bankslip/code_table.h"
#include "bankslip/field_format.h"
#include "bankslip/file_codes.h"
#include "bankslip/file_record.h"
#include "bankslip/slip_error.h"
#include "bankslip/wz_cobranca.h"

namespace {

// Header, details and trailer are each built to 400 characters, and the sequence number takes the
// last six, positions 395-400.
constexpr int kWidth = 400;

// The occurrence codes of positions 109-110 besides the shared ones; any other is refused.
constexpr RemittanceCodes kRemittanceOccurrences[] = {
    {toRemessaAlterarNumeroControle, "08"},
    {toRemessaCancelarInstrucaoProtesto, "18"},
    {toRemessaDispensarJuros, "47"},
};

// Positions 148-149; any other kind is "99".
constexpr CodeRow<TEspecieDocumento, const char*> kRemittanceKinds[] = {
    {edDuplicataMercantil, "01"},
    {edDuplicataMercantialIndicacao, "01"},
    {edNotaPromissoria, "02"},
    {edNotaPromissoriaRural, "02"},
    {edNotaSeguro, "03"},
    {edMensalidadeEscolar, "04"},
    {edRecibo, "05"},
    {edContrato, "06"},
    {edCosseguros, "07"},
    {edDuplicataServico, "08"},
    {edDuplicataServicoIndicacao, "08"},
    {edLetraCambio, "09"},
    {edNotaDebito, "13"},
};

// Positions 109-110 of a return detail; any other code is toRetornoOutrasOcorrencias.
constexpr CodeRow<qint64, TTipoOcorrencia> kReturnOccurrences[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {8, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {16, toRetornoComandoRecusado},
    {17, toRetornoComandoRecusado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {26, toRetornoDebitoTarifas},
    {27, toRetornoDebitoTarifas},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoDebitoTarifas},
    {30, toRetornoDebitoTarifas},
    {32, toRetornoProtestado},
    {33, toRetornoDebitoTarifas},
    {34, toRetornoDespesasProtesto},
    {35, toRetornoDespesasSustacaoProtesto},
    {36, toRetornoDebitoTarifas},
    {37, toRetornoDebitoTarifas},
    {38, toRetornoDebitoTarifas},
    {39, toRetornoDebitoTarifas},
    {40, toRetornoDebitoTarifas},
    {41, toRetornoDebitoTarifas},
    {42, toRetornoDebitoTarifas},
    {43, toRetornoDebitoTarifas},
    {44, toRetornoDebitoTarifas},
    {45, toRetornoDespesasProtesto},
    {46, toRetornoDespesasSustacaoProtesto},
    {48, toRetornoDebitoTarifas},
    {51, toRetornoDebitoTarifas},
    {52, toRetornoDebitoTarifas},
    {53, toRetornoDebitoTarifas},
    {54, toRetornoDebitoTarifas},
    {55, toRetornoDebitoTarifas},
    {56, toRetornoDebitoTarifas},
};

// Positions 174-175 of a return detail; blank or any other code is edOutros.
constexpr CodeRow<qint64, TEspecieDocumento> kReturnKinds[] = {
    {1, edDuplicataMercantil}, {2, edNotaPromissoria},  {3, edNotaSeguro},
    {4, edMensalidadeEscolar}, {5, edRecibo},           {6, edContrato},
    {7, edCosseguros},         {8, edDuplicataServico}, {9, edLetraCambio},
    {13, edNotaDebito},
};

// A blank code is tested first, so only non-blank text is read as a number. A code absent from
// kReturnKinds, such as 11, also ends as edOutros. from and to are 1-based and both inclusive.
TEspecieDocumento returnKind(const ReturnRecord& r, int from, int to) {
    if (r.trimmed(from, to).isEmpty())
        return edOutros;
    return lookup(kReturnKinds, r.number(from, to), edOutros);
}

// The header is record 1, so its sequence is the fixed "000001". Agency, account and company name
// come from the one title given. The bank's name at 80-94 is the caller's text and is not read
// from the title.
QString headerRecord(const TwzTitulo& t, const Cnab400Bank& bank, TDateTime dataArquivo) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    return RecordBuilder(kWidth, QStringLiteral("cabeçalho do arquivo"))
        .put(1, QStringLiteral("01REMESSA01"))
        .L(12, 15, QStringLiteral("COBRANCA"))
        .Z(27, 4, conta.CodigoAgencia)
        .put(31, QStringLiteral("00"))
        .Z(33, 5, conta.NumeroConta)
        .L(38, 1, conta.DigitoConta)
        .blanks(39, 8)
        .L(47, 30, t.Cedente.Nome)
        .Z(77, 3, conta.Banco.Codigo())
        .L(80, 15, bank.name)
        .date(95, dataArquivo, "ddMMyy")
        .blanks(101, 294)
        .put(395, QStringLiteral("000001"))
        .line();
}

// index is the title's place in the list, counted from 0. Its record number is index + 2 because
// the header is record 1, so the first detail gets "000002".
QString detailRecord(const TwzTitulo& t, const QString& ocorrencia, int index) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    const TwzEndereco& endereco = t.Sacado.Endereco;
    // Each field goes at its 1-based position, with amounts as cents in 13 positions. The kind
    // comes from kRemittanceKinds, where both indication variants share their plain kind's code
    // and any unlisted kind becomes "99". Acceptance is "A" only for adSim; any other value writes
    // "N".
    return RecordBuilder(kWidth, titleIdentification(t))
        .put(1, QStringLiteral("1"))
        .put(2, inscriptionCode(t.Cedente.TipoInscricao))
        .Z(4, 14, t.Cedente.NumeroCPFCGC)
        .Z(18, 4, conta.CodigoAgencia)
        .put(22, QStringLiteral("00"))
        .Z(24, 5, conta.NumeroConta)
        .L(29, 1, conta.DigitoConta)
        .blanks(30, 8)
        .L(38, 25, t.SeuNumero)
        .Z(63, 8, t.NossoNumero)
        .zeros(71, 13)
        .Z(84, 3, t.Carteira)
        .blanks(87, 21)
        .put(108, QStringLiteral("I"))
        .put(109, ocorrencia)
        .L(111, 10, t.NumeroDocumento)
        .date(121, t.DataVencimento, "ddMMyy")
        .cents(127, 13, t.ValorDocumento)
        .Z(140, 3, conta.Banco.Codigo())
        .zeros(143, 5)
        .put(148, QString::fromLatin1(lookup(kRemittanceKinds, t.EspecieDocumento, "99")))
        .put(150, t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N"))
        .date(151, t.DataDocumento, "ddMMyy")
        .blanks(157, 4)
        .cents(161, 13, t.ValorMoraJuros)
        .dateOrZeros(174, t.DataDesconto, "ddMMyy")
        .cents(180, 13, t.ValorDesconto)
        .cents(193, 13, t.ValorIOF)
        .cents(206, 13, t.ValorAbatimento)
        .put(219, inscriptionCode(t.Sacado.TipoInscricao))
        .Z(221, 14, t.Sacado.NumeroCPFCGC)
        .L(235, 30, t.Sacado.Nome)
        .blanks(265, 10)
        .L(275, 40, addressLine(endereco))
        .L(315, 12, endereco.Bairro)
        .zeroFilledRight(327, 8, endereco.CEP)
        .L(335, 15, endereco.Cidade)
        .B(350, 2, endereco.Estado)
        .blanks(352, 43)
        .Z(395, 6, QString::number(index + 2))
        .line();
}

}  // namespace

bool writeCnab400Remittance(const Cnab400Bank& bank, TwzCobranca& cobranca, QStringList& remessa) {
    // The list is cleared first, so nothing from an earlier call stays. A throw partway leaves the
    // header and the details already appended.
    remessa.clear();
    const TwzTituloList& titulos = cobranca.Titulos;
    // The header's account and company come from title 0 alone; the other titles are checked below
    // for their bank code only.
    remessa.append(headerRecord(titulos.Items(0), bank, fileDate(cobranca.DataArquivo)));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TwzTitulo& t = titulos.Items(i);
        // A title of another bank stops the whole file, with a message naming this bank's code and
        // name.
        if (t.Cedente.ContaBancaria.Banco.threeDigitCode() != bank.code)
            throw SlipError(
                QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(bank.code, bank.name));
        // The code is looked up in kRemittanceOccurrences together with the shared codes. An empty
        // text means this bank has no code for the occurrence, so the title is refused.
        const QString ocorrencia = remittanceCode(kRemittanceOccurrences, t.TipoOcorrencia);
        if (ocorrencia.isEmpty())
            throw SlipError(invalidOccurrenceMessage(t));
        remessa.append(detailRecord(t, ocorrencia, i));
    }
    // The trailer's sequence counts the header, the details and the trailer itself, so three
    // titles give "000005".
    remessa.append(RecordBuilder(kWidth)
                       .put(1, QStringLiteral("9"))
                       .blanks(2, 393)
                       .Z(395, 6, QString::number(titulos.Count() + 2))
                       .line());
    return true;
}

bool readCnab400Return(const Cnab400Bank& bank, TwzCobranca& cobranca, const QStringList& retorno) {
    // The titles are cleared before any check, so a return that throws below leaves the file with
    // no titles.
    clearReturn(cobranca);
    checkReturnNotEmpty(retorno);
    if (!isCnab400CollectionReturn(retorno.at(0)))
        throw SlipError(cobranca.NomeArquivo +
                        QStringLiteral(" não é um arquivo de retorno de cobrança"));
    // The header's positions 77-79 must hold bank.code, or outroBanco is raised; the file number
    // is read from header positions 109-113.
    const Cnab400Retorno layout{bank.code,
                                QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2")
                                    .arg(bank.code, bank.name),
                                109, 113};
    // This runs for each type 1 detail after the shared fields are read, and it fills only the
    // fields the shared reader leaves.
    return readCnab400Titles(layout, cobranca, retorno, [](const ReturnRecord& r, TwzTitulo& t) {
        TwzContaBancaria& conta = t.Cedente.ContaBancaria;
        conta.NumeroConta = r.text(24, 28);
        // The beneficiary code is set to the account number, and its digit to the account's digit.
        t.Cedente.CodigoCedente = conta.NumeroConta;
        conta.DigitoConta = r.text(29, 29);
        t.Cedente.DigitoCodigoCedente = conta.DigitoConta;
        // The eight characters at 63-70 are the same place where the writer puts its eight-digit
        // field.
        t.NossoNumero = r.text(63, 70);
        t.Carteira = r.text(83, 85);
        // Several codes fold into one occurrence; for example, 6 and 8 both give
        // toRetornoLiquidado. Any code not in kReturnOccurrences gives toRetornoOutrasOcorrencias.
        t.TipoOcorrencia =
            lookup(kReturnOccurrences, r.number(109, 110), toRetornoOutrasOcorrencias);
        t.EspecieDocumento = returnKind(r, 174, 175);
        t.DataCredito = r.date(296, 301);
        // The payer's inscription is not read from the detail, so each title gets tiOutro.
        t.Sacado.TipoInscricao = tiOutro;
    });
}
