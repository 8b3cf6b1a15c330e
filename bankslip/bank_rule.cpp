// The shared part of the bank rule classes: field notation, check-digit shorthands and the
// default file operations.
#include "bankslip/bank_rule.h"

#include <algorithm>

#include "bankslip/check_digits.h"
#include "bankslip/field_format.h"
#include "bankslip/slip_error.h"
#include "bankslip/wz_cobranca.h"

bool BankRule::publishes(BankOperation operation) const {
    const bool fileOperation =
        operation == BankOperation::GerarRemessa || operation == BankOperation::LerRetorno;
    return !fileOperation || files_ != BankFiles::OwnLayout;
}

bool BankRule::GerarRemessa(TwzCobranca&, QStringList&) const {
    if (files_ == BankFiles::Refused)
        throw SlipError(
            QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                .arg(code_, GetNomeBanco()));
    return false;
}

bool BankRule::LerRetorno(TwzCobranca&, const QStringList&) const {
    if (files_ == BankFiles::Refused)
        throw SlipError(
            QStringLiteral(
                "Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                .arg(code_, GetNomeBanco()));
    return false;
}

QString BankRule::Z(int n, const QString& x) {
    return fitRight(n, x, u'0');
}

QString BankRule::B(int n, const QString& x) {
    return fitRight(n, x, u' ');
}

QString BankRule::L(int n, const QString& x) {
    return FormatarCampo(x, n, true, u' ');
}

QString BankRule::C(int n, const QString& x) {
    return FormatarCampo(x, n, false, u'0');
}

QString BankRule::M10(const QString& x) {
    return Modulo10(x);
}

QString BankRule::M11(int base, const QString& x) {
    return Modulo11(x, base);
}

QString BankRule::M11Var9(const QString& x) {
    return Modulo11Variante(x, 9);
}

QString BankRule::pRule(const QString& x) {
    const int r = Modulo11(x, 7, true).toInt();
    if (r == 1)
        return QStringLiteral("P");
    return QString::number(r == 0 ? 0 : 11 - r);
}

QString BankRule::cedAtLeast7(const QString& ced) {
    return Z(std::max(7, static_cast<int>(ced.size())), ced);
}

void BankRule::bankUseIn7Digits(const Fields& f, SlipTexts& texts) {
    if (!T(f.uso).isEmpty())
        texts.UsoBanco = Z(7, f.uso);
}

BankRule::Fields::Fields(const TwzTitulo& titulo)
    : ag(titulo.Cedente.ContaBancaria.CodigoAgencia),
      dag(titulo.Cedente.ContaBancaria.DigitoAgencia),
      conta(titulo.Cedente.ContaBancaria.NumeroConta),
      dc(titulo.Cedente.ContaBancaria.DigitoConta),
      posto(titulo.Cedente.ContaBancaria.PostoAgencia),
      uso(titulo.Cedente.ContaBancaria.UsoBanco),
      corr(titulo.Cedente.ContaBancaria.BancoCorrespondente),
      ced(titulo.Cedente.CodigoCedente),
      dced(titulo.Cedente.DigitoCodigoCedente),
      conv(titulo.Cedente.CodigoConvenio),
      nn(titulo.NossoNumero),
      cart(titulo.Carteira) {}
