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
    return AjustarDireita(n, x, u'0');
}

// "1", "2" or "3".
QString InscricaoCabecalho(TTipoInscricao tipo) {
    return InscricaoDoisDigitos(tipo).right(1);
}

// The agency-and-account check digit.
QString DigitoAgenciaConta(const TwzContaBancaria& conta) {
    return Modulo11(Z(5, conta.CodigoAgencia) + Z(12, conta.NumeroConta), 9);
}

QString Movimento(TTipoOcorrencia ocorrencia) {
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
            return OcorrenciaRemessaComum(ocorrencia);
    }
}

QString Emissao(TEmissaoBoleto emissao) {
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

QString Especie(TEspecieDocumento especie) {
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

TTipoOcorrencia OcorrenciaRetorno(qint64 code) {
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
QString Dias(TDateTime a, TDateTime b) {
    return QString::number(static_cast<qint64>(std::trunc(std::fabs(a - b))));
}

void CheckBanco(const TwzTitulo& t) {
    if (t.Cedente.ContaBancaria.Banco.CodigoTresDigitos() != u"104")
        throw SlipError(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                            .arg(t.NossoNumero, QString::fromLatin1(banco104::kCodigo),
                                 QString::fromUtf8(banco104::kNome)));
}

QString FileHeader(const TwzCobranca& c, const TwzTitulo& t, TDateTime data) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    return RecordBuilder(kWidth, QStringLiteral("cabeçalho do arquivo"))
        .Put(QStringLiteral("10400000"))
        .Blanks(9)
        .Put(InscricaoCabecalho(t.Cedente.TipoInscricao))
        .Z(14, t.Cedente.NumeroCPFCGC)
        .Z(16, t.Cedente.CodigoCedente)
        .Blanks(4)
        .Z(5, conta.CodigoAgencia)
        .Z(1, conta.DigitoAgencia)
        .Z(12, conta.NumeroConta)
        .Z(1, conta.DigitoConta)
        .Put(DigitoAgenciaConta(conta))
        .L(30, t.Cedente.Nome)
        .L(30, QStringLiteral("CAIXA ECONOMICA FEDERAL"))
        .Blanks(10)
        .Put(QStringLiteral("1"))
        .Date(data, "ddMMyyyy")
        .Date(data, "HHmmss")
        .Z(6, QString::number(c.NumeroArquivo))
        .Put(QStringLiteral("030"))
        .Zeros(5)
        .Blanks(20)
        .L(20, c.TipoMovimento == tmRemessaTeste ? QStringLiteral("REMESSA-TESTE") : QString())
        .Blanks(29)
        .Line();
}

QString BatchHeader(const TwzCobranca& c, const TwzTitulo& t, TDateTime data) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    return RecordBuilder(kWidth, QStringLiteral("cabeçalho do lote"))
        .Put(QStringLiteral("10400011R0100020 "))
        .Put(InscricaoCabecalho(t.Cedente.TipoInscricao))
        .Z(15, t.Cedente.NumeroCPFCGC)
        .Z(16, t.Cedente.CodigoCedente)
        .Blanks(4)
        .Z(5, conta.CodigoAgencia)
        .Z(1, conta.DigitoAgencia)
        .Z(12, conta.NumeroConta)
        .Z(1, conta.DigitoConta)
        .Put(DigitoAgenciaConta(conta))
        .L(30, t.Cedente.Nome)
        .Blanks(80)
        .Z(8, QString::number(c.NumeroArquivo))
        .Date(data, "ddMMyyyy")
        .Blanks(41)
        .Line();
}

QString SegmentP(const TwzTitulo& t, const QString& movimento, const QString& emissao, int i) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    const bool juros = t.ValorMoraJuros > Currency();
    const bool desconto = t.ValorDesconto > Currency();
    const bool semProtesto = t.DataVencimento >= t.DataProtesto;
    const bool semBaixa = t.DataVencimento >= t.DataBaixa;
    RecordBuilder p(kWidth, IdentificacaoTitulo(t));
    p.Put(QStringLiteral("10400013"))
        .Z(5, QString::number(2 * i + 1))
        .Put(QStringLiteral("P "))
        .Put(movimento)
        .Z(5, conta.CodigoAgencia)
        .Z(1, conta.DigitoAgencia)
        .Z(12, conta.NumeroConta)
        .Z(1, conta.DigitoConta)
        .Put(DigitoAgenciaConta(conta))
        .Blanks(9)
        .Z(11, t.NossoNumero)
        .Put(QStringLiteral("111"))
        .Put(emissao)
        .Z(11, t.SeuNumero)
        .Blanks(4)
        .Date(t.DataVencimento, "ddMMyyyy")
        .Cents(15, t.ValorDocumento)
        .Zeros(5)
        .Blanks(1)
        .Put(Especie(t.EspecieDocumento))
        .Put(t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N"))
        .Date(t.DataDocumento, "ddMMyyyy");
    if (juros)
        p.Put(QStringLiteral("1"))
            .DateOrZeros(t.DataMoraJuros, "ddMMyyyy")
            .Cents(15, t.ValorMoraJuros);
    else
        p.Put(QStringLiteral("4")).Zeros(23);
    if (desconto)
        p.Put(QStringLiteral("1"))
            .DateOrZeros(t.DataDesconto, "ddMMyyyy")
            .Cents(15, t.ValorDesconto);
    else
        p.Put(QStringLiteral("0")).Zeros(23);
    p.Cents(15, t.ValorIOF).Cents(15, t.ValorAbatimento).L(25, t.SeuNumero);
    if (semProtesto)
        p.Put(QStringLiteral("300"));
    else
        p.Put(QStringLiteral("1")).Z(2, Dias(t.DataVencimento, t.DataProtesto));
    if (semBaixa)
        p.Put(QStringLiteral("2000"));
    else
        p.Put(QStringLiteral("1")).Z(3, Dias(t.DataVencimento, t.DataBaixa));
    return p.Put(QStringLiteral("09")).Blanks(11).Line();
}

QString SegmentQ(const TwzTitulo& t, const QString& movimento, int i) {
    const TwzEndereco& endereco = t.Sacado.Endereco;
    const TTipoInscricao tipo = t.Sacado.TipoInscricao;
    return RecordBuilder(kWidth, IdentificacaoTitulo(t))
        .Put(QStringLiteral("10400013"))
        .Z(5, QString::number(2 * i + 2))
        .Put(QStringLiteral("Q "))
        .Put(movimento)
        .Put(tipo == tiPessoaFisica     ? QStringLiteral("1")
             : tipo == tiPessoaJuridica ? QStringLiteral("2")
                                        : QStringLiteral("9"))
        .Z(15, t.Sacado.NumeroCPFCGC)
        .L(40, t.Sacado.Nome)
        .L(40, EnderecoLinha(endereco))
        .L(15, endereco.Bairro)
        .ZeroFilledRight(8, endereco.CEP)
        .L(15, endereco.Cidade)
        .B(2, endereco.Estado)
        .Zeros(16)
        .Blanks(71)
        .Line();
}

bool IsSegment(const QString& line, QChar segment) {
    return line.at(7) == u'3' && line.at(13) == segment;
}

}  // namespace

bool GerarRemessaCNAB240(TwzCobranca& cobranca, QStringList& remessa) {
    remessa.clear();
    const TwzTituloList& titulos = cobranca.Titulos;
    if (titulos.Count() == 0)
        throw SlipError(QStringLiteral("Não há títulos para gerar remessa"));
    const TwzTitulo& first = titulos.Items(0);
    CheckBanco(first);
    const TDateTime data = FileDate(cobranca.DataArquivo);
    remessa.append(FileHeader(cobranca, first, data));
    remessa.append(BatchHeader(cobranca, first, data));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TwzTitulo& t = titulos.Items(i);
        CheckBanco(t);
        const QString movimento = Movimento(t.TipoOcorrencia);
        if (movimento.isEmpty())
            throw SlipError(OcorrenciaInvalida(t));
        const QString emissao = Emissao(t.EmissaoBoleto);
        if (emissao.isEmpty())
            throw SlipError(QStringLiteral("Identificação inválida de emissão de boleto em remessa "
                                           "- Nosso número: %1 / Seu número: %2")
                                .arg(t.NossoNumero, t.SeuNumero));
        remessa.append(SegmentP(t, movimento, emissao, i));
        remessa.append(SegmentQ(t, movimento, i));
    }
    remessa.append(RecordBuilder(kWidth)
                       .Put(QStringLiteral("10400015"))
                       .Blanks(9)
                       .Z(6, QString::number(remessa.size()))
                       .Zeros(23)
                       .Blanks(23)
                       .Zeros(23)
                       .Blanks(148)
                       .Line());
    remessa.append(RecordBuilder(kWidth)
                       .Put(QStringLiteral("10499999"))
                       .Blanks(9)
                       .Put(QStringLiteral("000001"))
                       .Z(6, QString::number(remessa.size() + 1))
                       .Blanks(211)
                       .Line());
    return true;
}

bool LerRetornoCNAB240(TwzCobranca& cobranca, const QStringList& retorno) {
    cobranca.Titulos = TwzTituloList();
    CheckReturnNotEmpty(retorno);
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
        throw SlipError(banco104::OutroBanco());
    if (first.at(7) != u'0')
        throw SlipError(
            QStringLiteral("Este não é um registro HEADER válido para arquivo de "
                           "retorno de cobrança com layout CNAB240"));
    CheckRecordWidths(retorno, kWidth);
    if (retorno.size() < 4)
        throw SlipError(QStringLiteral("Este não é um lote de retorno de cobrança"));
    if (retorno.at(1).mid(8, 3) != u"T01")
        throw SlipError(QStringLiteral("Este não é um lote de retorno de cobrança"));
    const int last = static_cast<int>(retorno.size()) - 1;
    CheckRecordType(retorno, last - 1, 8, u'5');
    CheckRecordType(retorno, last, 8, u'9');

    const ReturnRecord header(retorno, 0);
    const ReturnRecord batch(retorno, 1);
    const int numeroArquivo = static_cast<int>(batch.Number(184, 191, true));
    const TDateTime dataArquivo = batch.Date(192, 199);

    TwzTituloList lidos;
    TwzTitulo t;
    int i = 2;
    while (i < last - 1) {
        const bool segmentT = IsSegment(retorno.at(i), u'T');
        // Other segments and the header and trailer of a further batch carry no title.
        if (!segmentT && !IsSegment(retorno.at(i), u'U')) {
            ++i;
            continue;
        }
        if (segmentT) {
            const ReturnRecord r(retorno, i);
            TwzCedente& cedente = t.Cedente;
            TwzContaBancaria& conta = cedente.ContaBancaria;
            cedente.TipoInscricao = InscricaoDeUmDigito(header.Text(18, 18));
            cedente.NumeroCPFCGC = header.Text(19, 32);
            cedente.CodigoCedente = header.Text(33, 48);
            cedente.Nome = header.Trimmed(73, 102);
            conta.Banco.SetCodigo(QStringLiteral("104"));
            conta.CodigoAgencia = header.Text(53, 57);
            conta.DigitoAgencia = header.Text(58, 58);
            conta.NumeroConta = header.Text(59, 70);
            conta.DigitoConta = header.Text(71, 71);
            t.TipoOcorrencia = OcorrenciaRetorno(r.Number(16, 17));
            t.NossoNumero = r.Text(47, 56);
            t.SeuNumero = r.Text(59, 69);
            t.DataVencimento = r.Date(74, 81);
            t.ValorDocumento = r.Cents(82, 96);
            t.Sacado.TipoInscricao = InscricaoDeUmDigito(r.Text(133, 133));
            t.Sacado.NumeroCPFCGC = r.Text(134, 148);
            t.Sacado.Nome = r.Trimmed(149, 188);
            t.ValorDespesaCobranca = r.Cents(199, 213);
            t.MotivoRejeicaoComando = r.Text(214, 223);
            ++i;
        }
        if (i < last - 1 && IsSegment(retorno.at(i), u'U')) {
            const ReturnRecord r(retorno, i);
            t.ValorMoraJuros = r.Cents(18, 32);
            t.ValorDesconto = r.Cents(33, 47);
            t.ValorAbatimento = r.Cents(48, 62);
            t.ValorIOF = r.Cents(63, 77);
            t.ValorOutrasDespesas = r.Cents(108, 122, true);
            t.ValorOutrosCreditos = r.Cents(123, 137, true);
            t.DataCredito = r.Date(146, 153);
            ++i;
        }
        lidos.Add(t);
    }
    cobranca.DataArquivo = dataArquivo;
    cobranca.NumeroArquivo = numeroArquivo;
    cobranca.Titulos = std::move(lidos);
    return true;
}
