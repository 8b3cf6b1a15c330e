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
QString maskedInscription(const QString& mask, const QString& numero) {
    qsizetype zeros = 0;
    while (numero.size() - zeros > kMaskDigits && numero.at(zeros) == u'0')
        ++zeros;
    return AplicarMascara(mask, numero.mid(zeros));
}

QString reportAmount(Currency value) {
    return amountText(value, QStringLiteral("#,##0.00"));
}

QString reportDate(TDateTime value) {
    return dateText(value);
}

// The date, and the time when it is not midnight.
QString reportDateAndTime(TDateTime value) {
    return report::formatValue(dateTimeOf(value), QString());
}

QString layoutText(TLayoutArquivo layout) {
    switch (layout) {
        case laCNAB240:
            return QStringLiteral("CNAB240");
        case laCNAB400:
            return QStringLiteral("CNAB400");
        default:
            return QStringLiteral("Outro");
    }
}

QString movementText(TTipoMovimento movimento) {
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
QString occurrenceText(TTipoOcorrencia ocorrencia) {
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

    void add(const QString& line) { lines_.append(line); }
    void addText(const char* label, const QString& text) {
        if (!text.trimmed().isEmpty())
            add(labelText(label) + text);
    }
    void addDate(const char* label, TDateTime date) {
        if (date != 0)
            add(labelText(label) + reportDate(date));
    }
    void addAmount(const char* label, Currency amount) {
        if (amount > Currency())
            add(labelText(label) + reportAmount(amount));
    }
    static QString labelText(const char* label) { return QString::fromUtf8(label); }

    void addPerson(const TwzPessoa& pessoa) {
        switch (pessoa.TipoInscricao) {
            case tiPessoaFisica:
                add(labelText(" Nome / CPF      : ") + pessoa.Nome + " / " +
                    maskedInscription(kMaskCPF, pessoa.NumeroCPFCGC));
                break;
            case tiPessoaJuridica:
                add(labelText(" Nome / CNPJ     : ") + pessoa.Nome + " / " +
                    maskedInscription(kMaskCNPJ, pessoa.NumeroCPFCGC));
                break;
            default:
                add(labelText(" Nome / Inscrição: ") + pessoa.Nome + " / " + pessoa.NumeroCPFCGC);
                break;
        }
        const TwzEndereco& e = pessoa.Endereco;
        if (!(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado + e.CEP)
                 .trimmed()
                 .isEmpty())
            add(labelText(" Endereço        : ") + addressLine(e) + " - " + e.Bairro + " - " +
                e.Cidade + " - " + e.Estado + " - " + AplicarMascara(kMaskCEP, e.CEP));
        const TwzContaBancaria& conta = pessoa.ContaBancaria;
        if (!conta.Banco.Codigo().trimmed().isEmpty())
            add(labelText(" Banco/Ag./Conta : ") + conta.Banco.Codigo() + "-" +
                conta.Banco.Digito() + " - " + conta.Banco.Nome() + " / " +
                conta.CodigoAgencia.trimmed() + " / " + conta.NumeroConta.trimmed() + "-" +
                conta.DigitoConta.trimmed());
    }

  private:
    QStringList& lines_;
};

void appendTitle(const TwzTitulo& t, QStringList& lines) {
    TitleLines out(lines);
    out.add(QString());
    out.add(TitleLines::labelText("Tipo ocorrência  : ") + occurrenceText(t.TipoOcorrencia));
    out.addText("Motivo rejeição  : ", t.MotivoRejeicaoComando);
    out.addText("Seu número       : ", t.SeuNumero);
    if (!t.NossoNumero.trimmed().isEmpty()) {
        QString nossoNumero = t.NossoNumero;
        if (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1)
            nossoNumero += "-" + t.CalcularDigitoNossoNumero();
        out.add(TitleLines::labelText("Nosso número     : ") + nossoNumero);
    }
    out.addText("Carteira         : ", t.Carteira);
    out.addText("Número documento : ", t.NumeroDocumento);
    out.addDate("Data documento   : ", t.DataDocumento);
    out.addDate("Data vencimento  : ", t.DataVencimento);
    out.addDate("Data ocorrência  : ", t.DataOcorrencia);
    out.addDate("Data crédito     : ", t.DataCredito);
    out.add(TitleLines::labelText("Valor documento  : ") + reportAmount(t.ValorDocumento));
    out.addAmount("Despesa cobrança : ", t.ValorDespesaCobranca);
    out.addDate("Abatimento até   : ", t.DataAbatimento);
    out.addAmount("Valor abatimento : ", t.ValorAbatimento);
    if (t.ValorDesconto > Currency()) {
        if (t.DataDesconto != 0) {
            out.addDate("Desconto até     : ", t.DataDesconto);
            out.addAmount("Vr. desconto/dia : ", t.ValorDesconto);
        } else {
            out.addAmount("Valor desconto   : ", t.ValorDesconto);
        }
    }
    if (t.ValorMoraJuros > Currency()) {
        if (t.DataMoraJuros != 0) {
            out.addDate("Juros a partir de: ", t.DataMoraJuros);
            out.addAmount("Valor juros/dia  : ", t.ValorMoraJuros);
        } else {
            out.addAmount("Valor mora/juros : ", t.ValorMoraJuros);
        }
    }
    out.addAmount("Outros acréscimos: ", t.ValorOutrosCreditos);
    out.addAmount("Valor IOF        : ", t.ValorIOF);
    if (t.DataCredito != 0)
        out.add(TitleLines::labelText("Valor do crédito : ") +
                reportAmount(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento -
                             t.ValorDesconto + t.ValorMoraJuros + t.ValorOutrosCreditos -
                             t.ValorOutrasDespesas));
    out.addDate("Protestar em     : ", t.DataProtesto);
    out.addDate("Baixar em        : ", t.DataBaixa);
    out.add(QStringLiteral("CEDENTE"));
    out.addPerson(t.Cedente);
    if (!(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente).trimmed().isEmpty())
        out.add(TitleLines::labelText(" Código cedente  : ") + t.Cedente.CodigoCedente.trimmed() +
                "-" + t.Cedente.DigitoCodigoCedente.trimmed());
    out.add(QStringLiteral("SACADO"));
    out.addPerson(t.Sacado);
    QString instrucoes;
    for (const QString& line : t.Instrucoes)
        instrucoes += line + u'\n';
    if (!instrucoes.trimmed().isEmpty()) {
        out.add(TitleLines::labelText("<INSTRUÇÕES>     :"));
        out.add(instrucoes);
    }
    out.add(QString());
    out.add(QString(80, u'-'));
}

}  // namespace

QStringList TwzCobranca::GerarRelatorio() const {
    QStringList lines;
    lines.append(QString(80, u'='));
    lines.append(QString());
    lines.append(QStringLiteral("Nome do arquivo  : ") + NomeArquivo);
    lines.append(QStringLiteral("Número do arquivo: ") + QString::number(NumeroArquivo));
    lines.append(QStringLiteral("Data do arquivo  : ") + reportDateAndTime(DataArquivo));
    lines.append(QStringLiteral("Layout do arquivo: ") + layoutText(LayoutArquivo));
    lines.append(QStringLiteral("Tipo de movimento: ") + movementText(TipoMovimento));
    lines.append(QString());
    lines.append(QString(80, u'='));
    for (int i = 0; i < Titulos.Count(); ++i)
        appendTitle(Titulos.Items(i), lines);
    return lines;
}
