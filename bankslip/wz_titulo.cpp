// The title: check digit of its nosso número, its bar code and its copy.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "bankslip/bank_registry.h"
#include "bankslip/check_digits.h"
#include "bankslip/slip_text.h"
#include "bankslip/wz_cobranca.h"

namespace {

// Ten digits of cents: 9999999999 cents is 99,999,999.99, the largest amount the bar code's amount
// field can carry.
constexpr std::int64_t kLargestAmountInCents = 9999999999;

// The account's bank in three digits. Bank 229 has no rules of its own and is named as it is:
// its slips are issued as bank 237 with 229 as the correspondent.
QString bankCode(const TwzTitulo& titulo) {
    // This yields "000" for an account without a bank, and the bank rules and the bar code both
    // receive that value.
    return titulo.Cedente.ContaBancaria.Banco.threeDigitCode();
}

// The four digits of the due-date factor: "0000" for a slip without a due date; a date outside
// the range, whose factor has other than four digits, would repeat another date's factor.
QString factorField(TDateTime vencimento) {
    // A zero date means "no due date" and is tested before any flooring, so only an exact zero
    // takes this path.
    if (vencimento == 0)
        return QStringLiteral("0000");
    // The time of day is dropped before the range test, so 23:59 on the last valid day still
    // passes.
    const TDateTime day = std::floor(vencimento);
    if (day < firstValidDueDate() || day > lastValidDueDate())
        throw SlipError(QStringLiteral("A data de vencimento %1 está fora do intervalo do fator "
                                       "de vencimento (%2 a %3)")
                            .arg(dateText(vencimento), dateText(firstValidDueDate()),
                                 dateText(lastValidDueDate())));
    return CalcularFatorVencimento(vencimento);
}

QString amountField(Currency valor) {
    // Worked example: 1234.56 rounds to 123456 cents, to_chars writes "123456" (width 6), and the
    // copy fills the last six of ten '0's, giving "0000123456".
    const std::int64_t cents = valor.roundedCents();
    // Negative amounts are rejected here, and so is anything over ten digits, so the ten-character
    // buffer below always holds the text.
    if (cents < 0 || cents > kLargestAmountInCents)
        throw SlipError(QStringLiteral("O valor do documento (%1) não cabe nos dez dígitos do "
                                       "código de barras")
                            .arg(amountText(valor, QStringLiteral("0.00"))));
    char digits[10];
    std::fill(std::begin(digits), std::end(digits), '0');
    char text[10];
    const auto width = std::to_chars(std::begin(text), std::end(text), cents).ptr - text;
    std::copy(text, text + width, std::end(digits) - width);
    // The buffer has no terminating NUL, so the length of 10 is passed explicitly.
    return QString::fromLatin1(digits, 10);
}

void checkFreeField(const QString& code, const QString& campoLivre) {
    // A wrong length starts the flag at false and the loop keeps it false. The result is that an
    // empty field, or any field with a non-ASCII digit, is rejected.
    bool digits = campoLivre.size() == 25;
    for (QChar c : campoLivre)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits)
        throw SlipError(QStringLiteral("O campo livre do código de barras do banco %1 não tem 25 "
                                       "dígitos (%2)")
                            .arg(code, campoLivre));
}

}  // namespace

// The owner becomes the QObject parent.
TwzTitulo::TwzTitulo(QObject* AOwner) : QObject(AOwner) {}

QString TwzTitulo::CalcularDigitoNossoNumero() const {
    return callBank(bankCode(*this), BankOperation::CalcularDigitoNossoNumero,
                    dispatch_messages::kDigito,
                    [this](const BankRule& rule) { return rule.CalcularDigitoNossoNumero(*this); });
}

TwzCobCodBar TwzTitulo::CodigoBarra() {
    // Layout: 3 bank digits, the currency digit '9', 4 factor digits, 10 amount digits and 25
    // free-field digits make 43 characters, and the check digit inserted at index 4 makes 44.
    const QString code = bankCode(*this);
    const QString campoLivre =
        callBank(code, BankOperation::GetCampoLivreCodigoBarra, dispatch_messages::kCodigoBarra,
                 [this](const BankRule& rule) { return rule.GetCampoLivreCodigoBarra(*this); });
    // The bank rule's free field is checked before anything else is built, so a bad rule output
    // throws with the bank code in the message.
    checkFreeField(code, campoLivre);
    QString b;
    b.reserve(44);
    b += code;
    b += u'9';
    b += factorField(DataVencimento);
    b += amountField(ValorDocumento);
    b += campoLivre;
    // This runs only after the factor and amount have passed. For bank 021 it keeps the free
    // field, and for every other bank it is cleared, so a title switched to another bank keeps no
    // old key.
    ChaveASBACE = code == u"021" ? campoLivre : QString();
    const QString dv = Modulo11(b, 9);
    // The check digit over the 43 characters goes right after the currency digit, and a result of
    // "0" is written as "1".
    b.insert(4, dv == u"0" ? QStringLiteral("1") : dv);
    TwzCobCodBar codigoBarra;
    codigoBarra.Codigo = std::move(b);
    return codigoBarra;
}

QString TwzTitulo::ModuloHsbc(const QString& Valor1, const QString& Valor2,
                              const QString& Valor3) const {
    // The three texts are summed as floating-point values, then printed with up to 15 significant
    // digits and a comma as the decimal separator. For example, values read as 1.5, 2 and 3 give
    // "6,5".
    const double sum = floatFromText(Valor1) + floatFromText(Valor2) + floatFromText(Valor3);
    return QString::number(sum, 'g', 15).replace(u'.', u',');
}

// The QObject owner is not touched: only the data fields are copied, and the payer, guarantor and
// beneficiary are copied through their own Assign.
void TwzTitulo::Assign(const TwzTitulo& ATitulo) {
    const TwzTitulo& a = ATitulo;
    OcorrenciaOriginal = a.OcorrenciaOriginal;
    TipoOcorrencia = a.TipoOcorrencia;
    MotivoRejeicaoComando = a.MotivoRejeicaoComando;
    Cedente.Assign(a.Cedente);
    Sacado.Assign(a.Sacado);
    SacadoAvalista.Assign(a.SacadoAvalista);
    LocalPagamento = a.LocalPagamento;
    SeuNumero = a.SeuNumero;
    NossoNumero = a.NossoNumero;
    NumeroDocumento = a.NumeroDocumento;
    Carteira = a.Carteira;
    AceiteDocumento = a.AceiteDocumento;
    ImprimeComprovanteEntrega = a.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = a.ImprimeFichaRegistro;
    EspecieDocumento = a.EspecieDocumento;
    DataProcessamento = a.DataProcessamento;
    DataDocumento = a.DataDocumento;
    DataVencimento = a.DataVencimento;
    DataOcorrencia = a.DataOcorrencia;
    DataCredito = a.DataCredito;
    DataAbatimento = a.DataAbatimento;
    DataDesconto = a.DataDesconto;
    DataMoraJuros = a.DataMoraJuros;
    DataProtesto = a.DataProtesto;
    DataBaixa = a.DataBaixa;
    ValorDocumento = a.ValorDocumento;
    ValorDespesaCobranca = a.ValorDespesaCobranca;
    ValorAbatimento = a.ValorAbatimento;
    ValorDesconto = a.ValorDesconto;
    ValorMoraJuros = a.ValorMoraJuros;
    ValorIOF = a.ValorIOF;
    ValorOutrasDespesas = a.ValorOutrasDespesas;
    ValorOutrosCreditos = a.ValorOutrosCreditos;
    Instrucoes = a.Instrucoes;
    EmissaoBoleto = a.EmissaoBoleto;
    DescontoAbatimento = a.DescontoAbatimento;
    ValorCobrado = a.ValorCobrado;
    Parcela = a.Parcela;
    TipoIdentificadorBoleto = a.TipoIdentificadorBoleto;
    CobrancaRegistrada = a.CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = a.GeraObsevacaoPadraoVariaveis;
}
