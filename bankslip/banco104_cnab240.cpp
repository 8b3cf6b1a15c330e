// Bank 104's CNAB240 remittance and return: file header, one batch with segments P and Q per
// title (T and U in a return), batch trailer and file trailer.
#include <cmath>

#include "bankslip/banco104_files.h"
#include "bankslip/check_digits.h"
#include "bankslip/field_format.h"
#include "bankslip/file_codes.h"
#include "bankslip/file_record.h"
#include "bankslip/slip_error.h"
#include "bankslip/wz_cobranca.h"

namespace {

constexpr int kWidth = 240;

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

QString movementCode(TTipoOcorrencia ocorrencia) {
    switch (ocorrencia) {
        case toRemessaConcederDesconto:
            return QStringLiteral("07");
        case toRemessaCancelarDesconto:
            return QStringLiteral("08");
        case toRemessaCancelarInstrucaoProtesto:
            return QStringLiteral("10");
        case toRemessaDispensarJuros:
        case toRemessaAlterarNomeEnderecoSacado:
            return QStringLiteral("31");
        default:
            return sharedRemittanceCode(ocorrencia);
    }
}

QString issueCode(TEmissaoBoleto emissao) {
    switch (emissao) {
        case ebBancoEmite:
            return QStringLiteral("11");
        case ebClienteEmite:
            return QStringLiteral("22");
        case ebBancoReemite:
            return QStringLiteral("41");
        case ebBancoNaoReemite:
            return QStringLiteral("52");
        default:
            return QString();
    }
}

QString kindCode(TEspecieDocumento especie) {
    static const std::pair<TEspecieDocumento, const char*> kCodes[] = {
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
    for (const auto& [kind, code] : kCodes)
        if (kind == especie)
            return QString::fromLatin1(code);
    return QStringLiteral("99");
}

TTipoOcorrencia returnOccurrence(qint64 code) {
    switch (code) {
        case 2:
            return toRetornoRegistroConfirmado;
        case 3:
        case 30:
            return toRetornoRegistroRecusado;
        case 6:
        case 17:
            return toRetornoLiquidado;
        case 9:
            return toRetornoBaixado;
        case 12:
            return toRetornoRecebimentoInstrucaoConcederAbatimento;
        case 13:
            return toRetornoRecebimentoInstrucaoCancelarAbatimento;
        case 14:
            return toRetornoRecebimentoInstrucaoAlterarVencimento;
        case 19:
            return toRetornoRecebimentoInstrucaoProtestar;
        case 20:
            return toRetornoRecebimentoInstrucaoSustarProtesto;
        case 23:
            return toRetornoEncaminhadoACartorio;
        case 24:
            return toRetornoRetiradoDeCartorio;
        case 25:
            return toRetornoProtestado;
        case 26:
            return toRetornoComandoRecusado;
        case 27:
            return toRetornoRecebimentoInstrucaoAlterarDados;
        case 28:
            return toRetornoDebitoTarifas;
        case 36:
            return toRetornoRecebimentoInstrucaoConcederDesconto;
        case 37:
            return toRetornoRecebimentoInstrucaoCancelarDesconto;
        case 43:
            return toRetornoProtestoOuSustacaoEstornado;
        case 44:
            return toRetornoBaixaOuLiquidacaoEstornada;
        case 45:
            return toRetornoDadosAlterados;
        default:
            return toRetornoOutrasOcorrencias;
    }
}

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
        .put(QStringLiteral("10400000"))
        .blanks(9)
        .put(headerInscription(t.Cedente.TipoInscricao))
        .Z(14, t.Cedente.NumeroCPFCGC)
        .Z(16, t.Cedente.CodigoCedente)
        .blanks(4)
        .Z(5, conta.CodigoAgencia)
        .Z(1, conta.DigitoAgencia)
        .Z(12, conta.NumeroConta)
        .Z(1, conta.DigitoConta)
        .put(agencyAccountDigit(conta))
        .L(30, t.Cedente.Nome)
        .L(30, QStringLiteral("CAIXA ECONOMICA FEDERAL"))
        .blanks(10)
        .put(QStringLiteral("1"))
        .date(data, "ddMMyyyy")
        .date(data, "HHmmss")
        .Z(6, QString::number(c.NumeroArquivo))
        .put(QStringLiteral("030"))
        .zeros(5)
        .blanks(20)
        .L(20, c.TipoMovimento == tmRemessaTeste ? QStringLiteral("REMESSA-TESTE") : QString())
        .blanks(29)
        .line();
}

QString batchHeader(const TwzCobranca& c, const TwzTitulo& t, TDateTime data) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    return RecordBuilder(kWidth, QStringLiteral("cabeçalho do lote"))
        .put(QStringLiteral("10400011R0100020 "))
        .put(headerInscription(t.Cedente.TipoInscricao))
        .Z(15, t.Cedente.NumeroCPFCGC)
        .Z(16, t.Cedente.CodigoCedente)
        .blanks(4)
        .Z(5, conta.CodigoAgencia)
        .Z(1, conta.DigitoAgencia)
        .Z(12, conta.NumeroConta)
        .Z(1, conta.DigitoConta)
        .put(agencyAccountDigit(conta))
        .L(30, t.Cedente.Nome)
        .blanks(80)
        .Z(8, QString::number(c.NumeroArquivo))
        .date(data, "ddMMyyyy")
        .blanks(41)
        .line();
}

QString segmentP(const TwzTitulo& t, const QString& movimento, const QString& emissao, int i) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    const bool juros = t.ValorMoraJuros > Currency();
    const bool desconto = t.ValorDesconto > Currency();
    const bool semProtesto = t.DataVencimento >= t.DataProtesto;
    const bool semBaixa = t.DataVencimento >= t.DataBaixa;
    RecordBuilder p(kWidth, titleIdentification(t));
    p.put(QStringLiteral("10400013"))
        .Z(5, QString::number(2 * i + 1))
        .put(QStringLiteral("P "))
        .put(movimento)
        .Z(5, conta.CodigoAgencia)
        .Z(1, conta.DigitoAgencia)
        .Z(12, conta.NumeroConta)
        .Z(1, conta.DigitoConta)
        .put(agencyAccountDigit(conta))
        .blanks(9)
        .Z(11, t.NossoNumero)
        .put(QStringLiteral("111"))
        .put(emissao)
        .Z(11, t.SeuNumero)
        .blanks(4)
        .date(t.DataVencimento, "ddMMyyyy")
        .cents(15, t.ValorDocumento)
        .zeros(5)
        .blanks(1)
        .put(kindCode(t.EspecieDocumento))
        .put(t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N"))
        .date(t.DataDocumento, "ddMMyyyy");
    if (juros)
        p.put(QStringLiteral("1"))
            .dateOrZeros(t.DataMoraJuros, "ddMMyyyy")
            .cents(15, t.ValorMoraJuros);
    else
        p.put(QStringLiteral("4")).zeros(23);
    if (desconto)
        p.put(QStringLiteral("1"))
            .dateOrZeros(t.DataDesconto, "ddMMyyyy")
            .cents(15, t.ValorDesconto);
    else
        p.put(QStringLiteral("0")).zeros(23);
    p.cents(15, t.ValorIOF).cents(15, t.ValorAbatimento).L(25, t.SeuNumero);
    if (semProtesto)
        p.put(QStringLiteral("300"));
    else
        p.put(QStringLiteral("1")).Z(2, daysBetween(t.DataVencimento, t.DataProtesto));
    if (semBaixa)
        p.put(QStringLiteral("2000"));
    else
        p.put(QStringLiteral("1")).Z(3, daysBetween(t.DataVencimento, t.DataBaixa));
    return p.put(QStringLiteral("09")).blanks(11).line();
}

QString segmentQ(const TwzTitulo& t, const QString& movimento, int i) {
    const TwzEndereco& endereco = t.Sacado.Endereco;
    const TTipoInscricao tipo = t.Sacado.TipoInscricao;
    return RecordBuilder(kWidth, titleIdentification(t))
        .put(QStringLiteral("10400013"))
        .Z(5, QString::number(2 * i + 2))
        .put(QStringLiteral("Q "))
        .put(movimento)
        .put(tipo == tiPessoaFisica     ? QStringLiteral("1")
             : tipo == tiPessoaJuridica ? QStringLiteral("2")
                                        : QStringLiteral("9"))
        .Z(15, t.Sacado.NumeroCPFCGC)
        .L(40, t.Sacado.Nome)
        .L(40, addressLine(endereco))
        .L(15, endereco.Bairro)
        .zeroFilledRight(8, endereco.CEP)
        .L(15, endereco.Cidade)
        .B(2, endereco.Estado)
        .zeros(16)
        .blanks(71)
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
    t.TipoOcorrencia = returnOccurrence(r.number(16, 17));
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
        const QString movimento = movementCode(t.TipoOcorrencia);
        if (movimento.isEmpty())
            throw SlipError(invalidOccurrenceMessage(t));
        const QString emissao = issueCode(t.EmissaoBoleto);
        if (emissao.isEmpty())
            throw SlipError(QStringLiteral("Identificação inválida de emissão de boleto em remessa "
                                           "- Nosso número: %1 / Seu número: %2")
                                .arg(t.NossoNumero, t.SeuNumero));
        remessa.append(segmentP(t, movimento, emissao, i));
        remessa.append(segmentQ(t, movimento, i));
    }
    remessa.append(RecordBuilder(kWidth)
                       .put(QStringLiteral("10400015"))
                       .blanks(9)
                       .Z(6, QString::number(remessa.size()))
                       .zeros(23)
                       .blanks(23)
                       .zeros(23)
                       .blanks(148)
                       .line());
    remessa.append(RecordBuilder(kWidth)
                       .put(QStringLiteral("10499999"))
                       .blanks(9)
                       .put(QStringLiteral("000001"))
                       .Z(6, QString::number(remessa.size() + 1))
                       .blanks(211)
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
    TwzTitulo t;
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
