// Bank 329 rules: check digit, free field and slip texts; files silently not handled.
#include "bankslip/wz_cob329.h"

#include "bankslip/bank_factories.h"
#include "bankslip/wz_cobranca.h"

QString TwzBanco329::GetNomeBanco() const {
    return QStringLiteral("QI SCD");
}

QString TwzBanco329::CalcularDigitoNossoNumero(const TwzTitulo& t) const {
    const Fields f(t);
    // pRule takes 13 characters: the carteira in 2, then f.nn in 11, the same widths as free-field
    // positions 5-17.
    return pRule(Z(2, f.cart) + Z(11, f.nn));
}

// pos    size  content
// 1-4     4    agency
// 5-6     2    carteira
// 7-17   11    nosso número
// 18-24   7    account
// 25      1    "0"
QString TwzBanco329::GetCampoLivreCodigoBarra(const TwzTitulo& t) const {
    const Fields f(t);
    // Ends in a fixed "0"; 4 + 2 + 11 + 7 + 1 = 25.
    return Z(4, f.ag) + Z(2, f.cart) + Z(11, f.nn) + Z(7, f.conta) + "0";
}

void TwzBanco329::FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const {
    const Fields f(t);
    s.AgenciaCodigoCedente = Z(4, f.ag) + "/" + cedAtLeast7(f.ced) + "-" + f.dced;
    s.NossoNumero = Z(11, f.nn.left(11)) + "-" + CalcularDigitoNossoNumero(t);
    // The slip shows the carteira in 3 digits, while the free field and the check digit use it in
    // 2.
    s.Carteira = Z(3, f.cart);
    s.EspecieDocumento = QStringLiteral("DM");
    bankUseIn7Digits(f, s);
}

std::unique_ptr<BankRule> NewTwzBanco329() {
    return std::make_unique<TwzBanco329>();
}
