// Bank 104's CNAB240 remittance and return: file header, one batch with segments P and Q per
// title (T and U in a return), batch trailer and file trailer.
#include <cmath>

#include "bankslip/banco104_files.h"
#include "bankslip/check_digits.h"
#include "bankslip/code_table.h"
#include "bankslip/field_format.h"
#include "bankslip/file_codes.h"
#include "bankslip/file_record.h"
#include "bankslip/slip_error.h"
#include "bankslip/wz_cobranca.h"

namespace {

constexpr int kWidth = 240;
// Positions 4-7 of every record of the one batch.
const QString kBatch = QStringLiteral("0001");

QString Z(int n, const QString& x) {
    return fitRight(n, x, u'0');
}

// "1", "2" or "3".
QString headerInscription(TTipoInscricao tipo) {
    return inscriptionCode(tipo).right(1);
}

// The agency-and-account check digit.
QString agencyAccountDigit(const TwzContaBancaria& conta) {
    return Modulo11(Z(5, conta.CodigoAgencia) + Z(12, conta.NumeroConta), 9);
}

// The movement codes of positions 16-17 of segments P and Q besides the shared ones; any other
// occurrence is refused.
constexpr RemittanceCodes kMovements[] = {
    {toRemessaConcederDesconto, "07"},          {toRemessaCancelarDesconto, "08"},
    {toRemessaCancelarInstrucaoProtesto, "10"}, {toRemessaDispensarJuros, "31"},
    {toRemessaAlterarNomeEnderecoSacado, "31"},
};

// Positions 61-62 of segment P; any other value is refused.
constexpr CodeRow<TEmissaoBoleto, const char*> kIssueCodes[] = {
    {ebBancoEmite, "11"},
    {ebClienteEmite, "22"},
    {ebBancoReemite, "41"},
    {ebBancoNaoReemite, "52"},
};

// Positions 107-108 of segment P; any other kind is "99".
constexpr CodeRow<TEspecieDocumento, const char*> kKinds[] = {
    {edCheque, "01"},
    {edDuplicataMercantil, "02"},
    {edDuplicataMercantialIndicacao, "03"},
    {edDuplicataServico, "04"},
    {edDuplicataServicoIndicacao, "05"},
    {edDuplicataRural, "06"},
    {edLetraCambio, "07"},
    {edNotaCreditoComercial, "08"},
    {edNotaCreditoExportacao, "09"},
    {edNotaCreditoIndustrial, "10"},
    {edNotaCreditoRural, "11"},
    {edNotaPromissoria, "12"},
    {edNotaPromissoriaRural, "13"},
    {edTriplicataMercantil, "14"},
    {edTriplicataServico, "15"},
    {edNotaSeguro, "16"},
    {edRecibo, "17"},
    {edFatura, "18"},
    {edNotaDebito, "19"},
    {edApoliceSeguro, "20"},
    {edMensalidadeEscolar, "21"},
    {edParcelaConsorcio, "22"},
};

// Positions 16-17 of segment T; any other code is toRetornoOutrasOcorrencias.
constexpr CodeRow<qint64, TTipoOcorrencia> kReturnOccurrences[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {17, toRetornoLiquidado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoProtestado},
    {26, toRetornoComandoRecusado},
    {27, toRetornoRecebimentoInstrucaoAlterarDados},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoRegistroRecusado},
    {36, toRetornoRecebimentoInstrucaoConcederDesconto},
    {37, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {43, toRetornoProtestoOuSustacaoEstornado},
    {44, toRetornoBaixaOuLiquidacaoEstornada},
    {45, toRetornoDadosAlterados},
};

// Whole days between two dates; the time of day counts.
QString daysBetween(TDateTime a, TDateTime b) {
    return QString::number(static_cast<qint64>(std::trunc(std::fabs(a - b))));
}

void checkBank(const TwzTitulo& t) {
    if (t.Cedente.ContaBancaria.Banco.threeDigitCode() != u"104")
        throw SlipError(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                            .arg(t.NossoNumero, QString::fromLatin1(banco104::kCodigo),
                                 QString::fromUtf8(banco104::kNome)));
}

QString fileHeader(const TwzCobranca& c, const TwzTitulo& t, TDateTime data) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    return RecordBuilder(kWidth, QStringLiteral("cabeçalho do arquivo"))
        .put(1, QStringLiteral("104"))
        .put(4, QStringLiteral("0000"))
        .put(8, QStringLiteral("0"))
        .blanks(9, 9)
        .put(18, headerInscription(t.Cedente.TipoInscricao))
        .Z(19, 14, t.Cedente.NumeroCPFCGC)
        .Z(33, 16, t.Cedente.CodigoCedente)
        .blanks(49, 4)
        .Z(53, 5, conta.CodigoAgencia)
        .Z(58, 1, conta.DigitoAgencia)
        .Z(59, 12, conta.NumeroConta)
        .Z(71, 1, conta.DigitoConta)
        .put(72, agencyAccountDigit(conta))
        .L(73, 30, t.Cedente.Nome)
        .L(103, 30, QStringLiteral("CAIXA ECONOMICA FEDERAL"))
        .blanks(133, 10)
        .put(143, QStringLiteral("1"))
        .date(144, data, "ddMMyyyy")
        .date(152, data, "HHmmss")
        .Z(158, 6, QString::number(c.NumeroArquivo))
        .put(164, QStringLiteral("030"))
        .zeros(167, 5)
        .blanks(172, 20)
        .L(192, 20, c.TipoMovimento == tmRemessaTeste ? QStringLiteral("REMESSA-TESTE") : QString())
        .blanks(212, 29)
        .line();
}

QString batchHeader(const TwzCobranca& c, const TwzTitulo& t, TDateTime data) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    return RecordBuilder(kWidth, QStringLiteral("cabeçalho do lote"))
        .put(1, QStringLiteral("104"))
        .put(4, kBatch)
        .put(8, QStringLiteral("1"))
        .put(9, QStringLiteral("R"))
        .put(10, QStringLiteral("01"))
        .put(12, QStringLiteral("00"))
        .put(14, QStringLiteral("020"))
        .blanks(17, 1)
        .put(18, headerInscription(t.Cedente.TipoInscricao))
        .Z(19, 15, t.Cedente.NumeroCPFCGC)
        .Z(34, 16, t.Cedente.CodigoCedente)
        .blanks(50, 4)
        .Z(54, 5, conta.CodigoAgencia)
        .Z(59, 1, conta.DigitoAgencia)
        .Z(60, 12, conta.NumeroConta)
        .Z(72, 1, conta.DigitoConta)
        .put(73, agencyAccountDigit(conta))
        .L(74, 30, t.Cedente.Nome)
        .blanks(104, 80)
        .Z(184, 8, QString::number(c.NumeroArquivo))
        .date(192, data, "ddMMyyyy")
        .blanks(200, 41)
        .line();
}

QString segmentP(const TwzTitulo& t, const QString& movimento, const QString& emissao, int i) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    const bool juros = t.ValorMoraJuros > Currency();
    const bool desconto = t.ValorDesconto > Currency();
    const bool semProtesto = t.DataVencimento >= t.DataProtesto;
    const bool semBaixa = t.DataVencimento >= t.DataBaixa;
    return RecordBuilder(kWidth, titleIdentification(t))
        .put(1, QStringLiteral("104"))
        .put(4, kBatch)
        .put(8, QStringLiteral("3"))
        .Z(9, 5, QString::number(2 * i + 1))
        .put(14, QStringLiteral("P"))
        .blanks(15, 1)
        .put(16, movimento)
        .Z(18, 5, conta.CodigoAgencia)
        .Z(23, 1, conta.DigitoAgencia)
        .Z(24, 12, conta.NumeroConta)
        .Z(36, 1, conta.DigitoConta)
        .put(37, agencyAccountDigit(conta))
        .blanks(38, 9)
        .Z(47, 11, t.NossoNumero)
        .put(58, QStringLiteral("111"))
        .put(61, emissao)
        .Z(63, 11, t.SeuNumero)
        .blanks(74, 4)
        .date(78, t.DataVencimento, "ddMMyyyy")
        .cents(86, 15, t.ValorDocumento)
        .zeros(101, 5)
        .blanks(106, 1)
        .put(107, QString::fromLatin1(lookup(kKinds, t.EspecieDocumento, "99")))
        .put(109, t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N"))
        .date(110, t.DataDocumento, "ddMMyyyy")
        .put(118, juros ? QStringLiteral("1") : QStringLiteral("4"))
        .dateOrZeros(119, juros ? t.DataMoraJuros : 0, "ddMMyyyy")
        .cents(127, 15, juros ? t.ValorMoraJuros : Currency())
        .put(142, desconto ? QStringLiteral("1") : QStringLiteral("0"))
        .dateOrZeros(143, desconto ? t.DataDesconto : 0, "ddMMyyyy")
        .cents(151, 15, desconto ? t.ValorDesconto : Currency())
        .cents(166, 15, t.ValorIOF)
        .cents(181, 15, t.ValorAbatimento)
        .L(196, 25, t.SeuNumero)
        .put(221, semProtesto ? QStringLiteral("3") : QStringLiteral("1"))
        .Z(222, 2,
           semProtesto ? QStringLiteral("0") : daysBetween(t.DataVencimento, t.DataProtesto))
        .put(224, semBaixa ? QStringLiteral("2") : QStringLiteral("1"))
        .Z(225, 3, semBaixa ? QStringLiteral("0") : daysBetween(t.DataVencimento, t.DataBaixa))
        .put(228, QStringLiteral("09"))
        .blanks(230, 11)
        .line();
}

QString segmentQ(const TwzTitulo& t, const QString& movimento, int i) {
    const TwzEndereco& endereco = t.Sacado.Endereco;
    const TTipoInscricao tipo = t.Sacado.TipoInscricao;
    return RecordBuilder(kWidth, titleIdentification(t))
        .put(1, QStringLiteral("104"))
        .put(4, kBatch)
        .put(8, QStringLiteral("3"))
        .Z(9, 5, QString::number(2 * i + 2))
        .put(14, QStringLiteral("Q"))
        .blanks(15, 1)
        .put(16, movimento)
        .put(18, tipo == tiPessoaFisica     ? QStringLiteral("1")
                 : tipo == tiPessoaJuridica ? QStringLiteral("2")
                                            : QStringLiteral("9"))
        .Z(19, 15, t.Sacado.NumeroCPFCGC)
        .L(34, 40, t.Sacado.Nome)
        .L(74, 40, addressLine(endereco))
        .L(114, 15, endereco.Bairro)
        .zeroFilledRight(129, 8, endereco.CEP)
        .L(137, 15, endereco.Cidade)
        .B(152, 2, endereco.Estado)
        .put(154, QStringLiteral("0"))
        .zeros(155, 15)
        .blanks(170, 71)
        .line();
}

bool isSegment(const QString& line, QChar segment) {
    return line.at(7) == u'3' && line.at(13) == segment;
}

// A title's fields of a segment T, with the beneficiary's of the file header.
void readSegmentT(const ReturnRecord& header, const ReturnRecord& r, TwzTitulo& t) {
    TwzCedente& cedente = t.Cedente;
    TwzContaBancaria& conta = cedente.ContaBancaria;
    cedente.TipoInscricao = inscriptionOfDigit(header.text(18, 18));
    cedente.NumeroCPFCGC = header.text(19, 32);
    cedente.CodigoCedente = header.text(33, 48);
    cedente.Nome = header.trimmed(73, 102);
    conta.Banco.SetCodigo(QStringLiteral("104"));
    conta.CodigoAgencia = header.text(53, 57);
    conta.DigitoAgencia = header.text(58, 58);
    conta.NumeroConta = header.text(59, 70);
    conta.DigitoConta = header.text(71, 71);
    t.TipoOcorrencia = lookup(kReturnOccurrences, r.number(16, 17), toRetornoOutrasOcorrencias);
    t.NossoNumero = r.text(47, 56);
    t.SeuNumero = r.text(59, 69);
    t.DataVencimento = r.date(74, 81);
    t.ValorDocumento = r.cents(82, 96);
    t.Sacado.TipoInscricao = inscriptionOfDigit(r.text(133, 133));
    t.Sacado.NumeroCPFCGC = r.text(134, 148);
    t.Sacado.Nome = r.trimmed(149, 188);
    t.ValorDespesaCobranca = r.cents(199, 213);
    t.MotivoRejeicaoComando = r.text(214, 223);
}

// A title's fields of the segment U that follows its segment T.
void readSegmentU(const ReturnRecord& r, TwzTitulo& t) {
    t.ValorMoraJuros = r.cents(18, 32);
    t.ValorDesconto = r.cents(33, 47);
    t.ValorAbatimento = r.cents(48, 62);
    t.ValorIOF = r.cents(63, 77);
    t.ValorOutrasDespesas = r.cents(108, 122, true);
    t.ValorOutrosCreditos = r.cents(123, 137, true);
    t.DataCredito = r.date(146, 153);
}

}  // namespace

bool GerarRemessaCNAB240(TwzCobranca& cobranca, QStringList& remessa) {
    remessa.clear();
    const TwzTituloList& titulos = cobranca.Titulos;
    if (titulos.Count() == 0)
        throw SlipError(QStringLiteral("Não há títulos para gerar remessa"));
    const TwzTitulo& first = titulos.Items(0);
    checkBank(first);
    const TDateTime data = fileDate(cobranca.DataArquivo);
    remessa.append(fileHeader(cobranca, first, data));
    remessa.append(batchHeader(cobranca, first, data));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TwzTitulo& t = titulos.Items(i);
        checkBank(t);
        const QString movimento = remittanceCode(kMovements, t.TipoOcorrencia);
        if (movimento.isEmpty())
            throw SlipError(invalidOccurrenceMessage(t));
        const QString emissao = QString::fromLatin1(lookup(kIssueCodes, t.EmissaoBoleto, nullptr));
        if (emissao.isEmpty())
            throw SlipError(QStringLiteral("Identificação inválida de emissão de boleto em remessa "
                                           "- Nosso número: %1 / Seu número: %2")
                                .arg(t.NossoNumero, t.SeuNumero));
        remessa.append(segmentP(t, movimento, emissao, i));
        remessa.append(segmentQ(t, movimento, i));
    }
    remessa.append(RecordBuilder(kWidth)
                       .put(1, QStringLiteral("104"))
                       .put(4, kBatch)
                       .put(8, QStringLiteral("5"))
                       .blanks(9, 9)
                       .Z(18, 6, QString::number(remessa.size()))
                       .zeros(24, 6)
                       .zeros(30, 17)
                       .blanks(47, 23)
                       .zeros(70, 6)
                       .zeros(76, 17)
                       .blanks(93, 31)
                       .blanks(124, 117)
                       .line());
    remessa.append(RecordBuilder(kWidth)
                       .put(1, QStringLiteral("104"))
                       .put(4, QStringLiteral("9999"))
                       .put(8, QStringLiteral("9"))
                       .blanks(9, 9)
                       .put(18, QStringLiteral("000001"))
                       .Z(24, 6, QString::number(remessa.size() + 1))
                       .blanks(30, 6)
                       .blanks(36, 205)
                       .line());
    return true;
}

bool LerRetornoCNAB240(TwzCobranca& cobranca, const QStringList& retorno) {
    clearReturn(cobranca);
    checkReturnNotEmpty(retorno);
    const QString& first = retorno.at(0);
    if (first.size() != kWidth) {
        cobranca.LayoutArquivo = laOutro;
        throw SlipError(
            QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes")
                .arg(first.size()));
    }
    cobranca.LayoutArquivo = laCNAB240;
    if (first.at(142) != u'2')
        throw SlipError(
            cobranca.NomeArquivo +
            QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (first.left(3) != u"104")
        throw SlipError(banco104::otherBankMessage());
    if (first.at(7) != u'0')
        throw SlipError(
            QStringLiteral("Este não é um registro HEADER válido para arquivo de "
                           "retorno de cobrança com layout CNAB240"));
    checkRecordWidths(retorno, kWidth);
    if (retorno.size() < 4)
        throw SlipError(QStringLiteral("Este não é um lote de retorno de cobrança"));
    if (retorno.at(1).mid(8, 3) != u"T01")
        throw SlipError(QStringLiteral("Este não é um lote de retorno de cobrança"));
    const int last = static_cast<int>(retorno.size()) - 1;
    checkRecordType(retorno, last - 1, 8, u'5');
    checkRecordType(retorno, last, 8, u'9');

    const ReturnRecord header(retorno, 0);
    const ReturnRecord batch(retorno, 1);
    const int numeroArquivo = static_cast<int>(batch.number(184, 191, true));
    const TDateTime dataArquivo = batch.date(192, 199);

    TwzTituloList lidos;
    int i = 2;
    while (i < last - 1) {
        const QString& line = retorno.at(i);
        if (isSegment(line, u'U'))
            throw SlipError(
                QStringLiteral("Linha %1 do arquivo retorno: segmento U sem o segmento T do título")
                    .arg(i + 1));
        // Other segments and the header and trailer of a further batch carry no title.
        if (!isSegment(line, u'T')) {
            ++i;
            continue;
        }
        // Each title starts empty, so that a segment T without its U takes no amounts or
        // credit date of the title before.
        TwzTitulo t;
        readSegmentT(header, ReturnRecord(retorno, i), t);
        ++i;
        if (i < last - 1 && isSegment(retorno.at(i), u'U')) {
            readSegmentU(ReturnRecord(retorno, i), t);
            ++i;
        }
        lidos.Add(t);
    }
    cobranca.DataArquivo = dataArquivo;
    cobranca.NumeroArquivo = numeroArquivo;
    cobranca.Titulos = std::move(lidos);
    return true;
}
