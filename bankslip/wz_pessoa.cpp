// The bank, account, person and beneficiary of a slip.
#include "bankslip/bank_registry.h"
#include "bankslip/check_digits.h"
#include "bankslip/field_format.h"
#include "bankslip/wz_cobranca.h"

void TwzBanco::SetCodigo(const QString& value) {
    const QString code = FormatarCampo(value, 3, false, u'0');
    // A code that formats to "000" is stored empty, so clearing the bank and setting bank 000
    // leave the same state, and Digito then returns an empty string.
    codigo_ = code == QStringLiteral("000") ? QString() : code;
}

// An account without a bank gives "000" here, so callers that need three digits, such as the
// registry lookup and the bar code, always receive three.
QString TwzBanco::threeDigitCode() const {
    return codigo_.isEmpty() ? QStringLiteral("000") : codigo_;
}

// With no bank there is no check digit; otherwise the digit comes from Modulo11 over the stored
// three digits.
QString TwzBanco::Digito() const {
    return codigo_.isEmpty() ? QString() : Modulo11(codigo_, 9);
}

// The registry is asked with threeDigitCode(), so a slip without a bank is dispatched as "000".
QString TwzBanco::Nome() const {
    return callBank(threeDigitCode(), BankOperation::GetNomeBanco, dispatch_messages::kNome,
                    [](const BankRule& rule) { return rule.GetNomeBanco(); });
}

// Each shown field is copied by value, except the bank, which goes through its own Assign.
void TwzContaBancaria::Assign(const TwzContaBancaria& AContaBancaria) {
    const TwzContaBancaria& a = AContaBancaria;
    Banco.Assign(a.Banco);
    CodigoAgencia = a.CodigoAgencia;
    DigitoAgencia = a.DigitoAgencia;
    PostoAgencia = a.PostoAgencia;
    NumeroConta = a.NumeroConta;
    DigitoConta = a.DigitoConta;
    NomeCliente = a.NomeCliente;
    TipoConta = a.TipoConta;
    UsoBanco = a.UsoBanco;
    TipoContrato = a.TipoContrato;
    NumeroContrato = a.NumeroContrato;
    DigitoContrato = a.DigitoContrato;
    ImprimirDigitoBoleto = a.ImprimirDigitoBoleto;
}

// The nested address and bank account are copied through their own Assign, and the plain fields by
// value.
void TwzPessoa::Assign(const TwzPessoa& APessoa) {
    TipoInscricao = APessoa.TipoInscricao;
    NumeroCPFCGC = APessoa.NumeroCPFCGC;
    Nome = APessoa.Nome;
    EnderecoCedente = APessoa.EnderecoCedente;
    RazaoSocial = APessoa.RazaoSocial;
    Endereco.Assign(APessoa.Endereco);
    ContaBancaria.Assign(APessoa.ContaBancaria);
}

// The person part is copied first through the base Assign, and then the beneficiary's own fields
// are copied.
void TwzCedente::Assign(const TwzCedente& ACedente) {
    TwzPessoa::Assign(ACedente);
    CodigoConvenio = ACedente.CodigoConvenio;
    CodigoCedente = ACedente.CodigoCedente;
    DigitoCodigoCedente = ACedente.DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = ACedente.LinhaDigitavelRecibPagador;
    Cedente7posicoes = ACedente.Cedente7posicoes;
}
