// TwzCobranca's readable report of a remittance or return: a block that describes the file, then
// one block per title with its occurrence, numbers, dates, amounts, beneficiary, payer and
// instructions. Amounts and dates are written in the module's own settings.
#include <QHash>

#include "bankslip/field_format.h"
#include "bankslip/file_codes.h"
#include "bankslip/slip_text.h"
#include "bankslip/wz_cobranca.h"
#include "platform/report/display_format.h"

namespace {

const QString kMaskCPF = QStringLiteral("!###\\.###\\.###\\.###\\-##;0; ");
const QString kMaskCNPJ = QStringLiteral("!##\\.###\\.###\\/####\\-##;0; ");
constexpr qsizetype kMaskDigits = 14;  // of both inscription masks
// Eight digits: a mask of seven would drop the postal code's last digit.
const QString kMaskCEP = QStringLiteral("#####\\-###;0; ");

// The inscription laid out by its mask. A file's field may carry more leading zeros than the
// mask has digits (CNAB240 writes fifteen); they are dropped so that the mask keeps the number's
// last digit.
QString Inscricao(const QString& mask, const QString& numero) {
    qsizetype zeros = 0;
    while (numero.size() - zeros > kMaskDigits && numero.at(zeros) == u'0')
        ++zeros;
    return AplicarMascara(mask, numero.mid(zeros));
}

QString Amount(Currency value) {
    return AmountText(value, QStringLiteral("#,##0.00"));
}

QString Date(TDateTime value) {
    return DateText(value);
}

// The date, and the time when it is not midnight.
QString DateAndTime(TDateTime value) {
    return report::formatValue(DateTimeOf(value), QString());
}

QString LayoutText(TLayoutArquivo layout) {
    switch (layout) {
        case laCNAB240:
            return QStringLiteral("CNAB240");
        case laCNAB400:
            return QStringLiteral("CNAB400");
        default:
            return QStringLiteral("Outro");
    }
}

QString MovimentoText(TTipoMovimento movimento) {
    switch (movimento) {
        case tmRemessa:
            return QStringLiteral("Remessa");
        case tmRetorno:
            return QStringLiteral("Retorno");
        case tmRemessaTeste:
            return QStringLiteral("Remessa - Teste");
        case tmRetornoTeste:
            return QStringLiteral("Retorno - Teste");
        default:
            return QStringLiteral("Outro");
    }
}

// The texts of the occurrences that have one; the others share "Outra ocorrência não
// identificada".
QString OcorrenciaText(TTipoOcorrencia ocorrencia) {
    static const QHash<int, QString> kTexts = [] {
        const std::pair<TTipoOcorrencia, const char*> table[] = {
            {toRemessaRegistrar, "Registrar o título no banco"},
            {toRemessaBaixar, "Baixar o título no banco"},
            {toRemessaDebitarEmConta, "Debitar em conta"},
            {toRemessaConcederAbatimento, "Conceder abatimento"},
            {toRemessaCancelarAbatimento, "Cancelar abatimento"},
            {toRemessaConcederDesconto, "Conceder desconto"},
            {toRemessaCancelarDesconto, "Cancelar desconto"},
            {toRemessaAlterarVencimento, "Alterar vencimento"},
            {toRemessaProtestar, "Protestar o título"},
            {toRemessaCancelarInstrucaoProtesto, "Cancelar instrução de protesto"},
            {toRemessaDispensarJuros, "Dispensar juros"},
            {toRemessaAlterarNomeEnderecoSacado, "Alterar nome e endereço do sacado"},
            {toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
            {toRetornoRegistroConfirmado, "Registro do título foi confirmado"},
            {toRetornoRegistroRecusado, "Registro do título foi recusado"},
            {toRetornoComandoRecusado, "Comando recusado"},
            {toRetornoLiquidado, "O título foi liquidado"},
            {toRetornoBaixado, "O título foi baixado"},
            {toRetornoRecebimentoInstrucaoBaixar, "Recebimento de instrução para baixar título"},
            {toRetornoBaixaOuLiquidacaoEstornada, "Baixa / liquidação estornada"},
            {toRetornoTituloEmSer, "Título em ser"},
            {toRetornoRecebimentoInstrucaoConcederAbatimento,
             "Recebimento de instrução para conceder abatimento"},
            {toRetornoAbatimentoConcedido, "Abatimento concedido"},
            {toRetornoRecebimentoInstrucaoCancelarAbatimento,
             "Recebimento de instrução para cancelar abatimento"},
            {toRetornoAbatimentoCancelado, "Abatimento cancelado"},
            {toRetornoRecebimentoInstrucaoConcederDesconto,
             "Recebimento de instrução para conceder desconto"},
            {toRetornoDescontoConcedido, "Desconto concedido"},
            {toRetornoRecebimentoInstrucaoCancelarDesconto,
             "Recebimento de instrução para cancelar desconto"},
            {toRetornoDescontoCancelado, "Desconto cancelado"},
            {toRetornoRecebimentoInstrucaoAlterarDados,
             "Recebimento de instrução para alterar dados"},
            {toRetornoDadosAlterados, "Dados alterados"},
            {toRetornoRecebimentoInstrucaoAlterarVencimento,
             "Recebimento de instrução para alterar vencimento"},
            {toRetornoVencimentoAlterado, "Vencimento alterado"},
            {toRetornoRecebimentoInstrucaoProtestar,
             "Recebimento de instrução para protestar título"},
            {toRetornoProtestado, "Título protestado"},
            {toRetornoRecebimentoInstrucaoSustarProtesto,
             "Recebimento de instrução para sustar protesto"},
            {toRetornoProtestoSustado, "Protesto sustado"},
            {toRetornoDebitoEmConta, "Debitado em conta"},
            {toRetornoRecebimentoInstrucaoAlterarNomeSacado,
             "Recebimento de instrução para alterar nome do sacado"},
            {toRetornoNomeSacadoAlterado, "Nome do sacado alterado"},
            {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
             "Recebimento instrução para alterar endereço do sacado"},
            {toRetornoEnderecoSacadoAlterado, "Endereço do sacado alterado"},
            {toRetornoEncaminhadoACartorio, "Título encaminhado para cartório"},
            {toRetornoRetiradoDeCartorio, "Título retirado do cartório"},
            {toRetornoRecebimentoInstrucaoDispensarJuros,
             "Recebimento de instrucão para dispensar juros"},
            {toRetornoJurosDispensados, "Juros dispensados"},
            {toRetornoManutencaoTituloVencido, "Manutenção de título vencido"},
            {toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
             "Recebimento de instrução para alterar tipo de cobrança"},
            {toRetornoTipoCobrancaAlterado, "Tipo de cobrança alterado"},
            {toRetornoDespesasProtesto, "Despesas com protesto"},
            {toRetornoDespesasSustacaoProtesto, "Despesas com sustação de protesto"},
            {toRetornoProtestoOuSustacaoEstornado, "Protesto ou sustação estornado"},
            {toRetornoDebitoTarifas, "Débito de tarifas"},
            {toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
        };
        QHash<int, QString> texts;
        for (const auto& [value, text] : table)
            texts.insert(value, QString::fromUtf8(text));
        return texts;
    }();
    return kTexts.value(ocorrencia, QStringLiteral("Outra ocorrência não identificada"));
}

// Appends the title block's lines; the "when set" lines only for a text that is not blank, a
// date that is given or an amount above zero.
class TitleLines {
  public:
    explicit TitleLines(QStringList& lines) : lines_(lines) {}

    void Line(const QString& line) { lines_.append(line); }
    void Text(const char* label, const QString& text) {
        if (!text.trimmed().isEmpty())
            Line(Label(label) + text);
    }
    void DateLine(const char* label, TDateTime date) {
        if (date != 0)
            Line(Label(label) + Date(date));
    }
    void AmountLine(const char* label, Currency amount) {
        if (amount > Currency())
            Line(Label(label) + Amount(amount));
    }
    static QString Label(const char* label) { return QString::fromUtf8(label); }

    void Person(const TwzPessoa& pessoa) {
        switch (pessoa.TipoInscricao) {
            case tiPessoaFisica:
                Line(Label(" Nome / CPF      : ") + pessoa.Nome + " / " +
                     Inscricao(kMaskCPF, pessoa.NumeroCPFCGC));
                break;
            case tiPessoaJuridica:
                Line(Label(" Nome / CNPJ     : ") + pessoa.Nome + " / " +
                     Inscricao(kMaskCNPJ, pessoa.NumeroCPFCGC));
                break;
            default:
                Line(Label(" Nome / Inscrição: ") + pessoa.Nome + " / " + pessoa.NumeroCPFCGC);
                break;
        }
        const TwzEndereco& e = pessoa.Endereco;
        if (!(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado + e.CEP)
                 .trimmed()
                 .isEmpty())
            Line(Label(" Endereço        : ") + EnderecoLinha(e) + " - " + e.Bairro + " - " +
                 e.Cidade + " - " + e.Estado + " - " + AplicarMascara(kMaskCEP, e.CEP));
        const TwzContaBancaria& conta = pessoa.ContaBancaria;
        if (!conta.Banco.Codigo().trimmed().isEmpty())
            Line(Label(" Banco/Ag./Conta : ") + conta.Banco.Codigo() + "-" + conta.Banco.Digito() +
                 " - " + conta.Banco.Nome() + " / " + conta.CodigoAgencia.trimmed() + " / " +
                 conta.NumeroConta.trimmed() + "-" + conta.DigitoConta.trimmed());
    }

  private:
    QStringList& lines_;
};

void AppendTitle(const TwzTitulo& t, QStringList& lines) {
    TitleLines out(lines);
    out.Line(QString());
    out.Line(TitleLines::Label("Tipo ocorrência  : ") + OcorrenciaText(t.TipoOcorrencia));
    out.Text("Motivo rejeição  : ", t.MotivoRejeicaoComando);
    out.Text("Seu número       : ", t.SeuNumero);
    if (!t.NossoNumero.trimmed().isEmpty()) {
        QString nossoNumero = t.NossoNumero;
        if (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1)
            nossoNumero += "-" + t.CalcularDigitoNossoNumero();
        out.Line(TitleLines::Label("Nosso número     : ") + nossoNumero);
    }
    out.Text("Carteira         : ", t.Carteira);
    out.Text("Número documento : ", t.NumeroDocumento);
    out.DateLine("Data documento   : ", t.DataDocumento);
    out.DateLine("Data vencimento  : ", t.DataVencimento);
    out.DateLine("Data ocorrência  : ", t.DataOcorrencia);
    out.DateLine("Data crédito     : ", t.DataCredito);
    out.Line(TitleLines::Label("Valor documento  : ") + Amount(t.ValorDocumento));
    out.AmountLine("Despesa cobrança : ", t.ValorDespesaCobranca);
    out.DateLine("Abatimento até   : ", t.DataAbatimento);
    out.AmountLine("Valor abatimento : ", t.ValorAbatimento);
    if (t.ValorDesconto > Currency()) {
        if (t.DataDesconto != 0) {
            out.DateLine("Desconto até     : ", t.DataDesconto);
            out.AmountLine("Vr. desconto/dia : ", t.ValorDesconto);
        } else {
            out.AmountLine("Valor desconto   : ", t.ValorDesconto);
        }
    }
    if (t.ValorMoraJuros > Currency()) {
        if (t.DataMoraJuros != 0) {
            out.DateLine("Juros a partir de: ", t.DataMoraJuros);
            out.AmountLine("Valor juros/dia  : ", t.ValorMoraJuros);
        } else {
            out.AmountLine("Valor mora/juros : ", t.ValorMoraJuros);
        }
    }
    out.AmountLine("Outros acréscimos: ", t.ValorOutrosCreditos);
    out.AmountLine("Valor IOF        : ", t.ValorIOF);
    if (t.DataCredito != 0)
        out.Line(TitleLines::Label("Valor do crédito : ") +
                 Amount(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento -
                        t.ValorDesconto + t.ValorMoraJuros + t.ValorOutrosCreditos -
                        t.ValorOutrasDespesas));
    out.DateLine("Protestar em     : ", t.DataProtesto);
    out.DateLine("Baixar em        : ", t.DataBaixa);
    out.Line(QStringLiteral("CEDENTE"));
    out.Person(t.Cedente);
    if (!(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente).trimmed().isEmpty())
        out.Line(TitleLines::Label(" Código cedente  : ") + t.Cedente.CodigoCedente.trimmed() +
                 "-" + t.Cedente.DigitoCodigoCedente.trimmed());
    out.Line(QStringLiteral("SACADO"));
    out.Person(t.Sacado);
    QString instrucoes;
    for (const QString& line : t.Instrucoes)
        instrucoes += line + u'\n';
    if (!instrucoes.trimmed().isEmpty()) {
        out.Line(TitleLines::Label("<INSTRUÇÕES>     :"));
        out.Line(instrucoes);
    }
    out.Line(QString());
    out.Line(QString(80, u'-'));
}

}  // namespace

QStringList TwzCobranca::GerarRelatorio() const {
    QStringList lines;
    lines.append(QString(80, u'='));
    lines.append(QString());
    lines.append(QStringLiteral("Nome do arquivo  : ") + NomeArquivo);
    lines.append(QStringLiteral("Número do arquivo: ") + QString::number(NumeroArquivo));
    lines.append(QStringLiteral("Data do arquivo  : ") + DateAndTime(DataArquivo));
    lines.append(QStringLiteral("Layout do arquivo: ") + LayoutText(LayoutArquivo));
    lines.append(QStringLiteral("Tipo de movimento: ") + MovimentoText(TipoMovimento));
    lines.append(QString());
    lines.append(QString(80, u'='));
    for (int i = 0; i < Titulos.Count(); ++i)
        AppendTitle(Titulos.Items(i), lines);
    return lines;
}
