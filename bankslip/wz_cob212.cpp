// Bank 212 rules: check digit, free field and slip texts; files refused.
#include "bankslip/wz_cob212.h"

#include "bankslip/bank_factories.h"
#include "bankslip/wz_cobranca.h"

QString TwzBanco212::GetNomeBanco() const {
    return QStringLiteral(" Banco Original S/A");
}

QString TwzBanco212::CalcularDigitoNossoNumero(const TwzTitulo& t) const {
    const Fields f(t);
    return M10(Z(4, f.ag) + Z(3, f.cart) + Z(10, f.nn));
}

// pos    size  content
// 1-4     4    agency
// 5-7     3    carteira
// 8-14    7    agreement code
// 15-24  10    nosso número
// 25      1    its check digit
QString TwzBanco212::GetCampoLivreCodigoBarra(const TwzTitulo& t) const {
    const Fields f(t);
    return Z(4, f.ag) + Z(3, f.cart) + Z(7, f.conv) + Z(10, f.nn) + CalcularDigitoNossoNumero(t);
}

void TwzBanco212::FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const {
    const Fields f(t);
    s.AgenciaCodigoCedente = Z(5, f.ag) + "/" + Z(8, f.ced) + f.dced;
    s.NossoNumero = Z(4, f.ag) + Z(1, f.dag) + "/" + Z(3, f.cart) + "/" + Z(10, f.nn) + "-" +
                    CalcularDigitoNossoNumero(t);
    s.Carteira = Z(3, f.cart);
    s.EspecieDocumento = QStringLiteral("DM");
    s.UsoBanco = T(f.uso);
}

std::unique_ptr<BankRule> NewTwzBanco212() {
    return std::make_unique<TwzBanco212>();
}
