// Bank 399 rules for registered and unregistered billing.
#include "bankslip/wz_cob399.h"

#include <algorithm>

#include "bankslip/bank_factories.h"
#include "bankslip/wz_cobranca.h"

QString TwzBanco399::GetNomeBanco() const {
    return QStringLiteral("HSBC");
}

QString TwzBanco399::CalcularDigitoNossoNumero(const TwzTitulo& t) const {
    const Fields f(t);
    return t.CobrancaRegistrada != 0 ? M11(7, Z(10, f.nn)) : M11(9, f.nn);
}

// Registered billing:                          Unregistered billing:
// pos    size  content                          pos    size  content
// 1-10   10    nosso número                     1-7     7    beneficiary code
// 11      1    M11 base 7 of it                 8-20   13    nosso número without its
// 12-15   4    agency                                         last three characters
// 16-22   7    account and its check digit      21-24   4    Julian date
//              (Z5 + Z2; correspondent 637:     25      1    "2"
//              Z6 + a one-character digit)
// 23-25   3    "001"
QString TwzBanco399::GetCampoLivreCodigoBarra(const TwzTitulo& t) const {
    const Fields f(t);
    if (t.CobrancaRegistrada == 0)
        return Z(7, f.ced) + Z(13, f.nn.chopped(std::min<qsizetype>(3, f.nn.size()))) +
               Z(4, t.DataJuliana) + "2";
    QString conta;
    if (f.corr != QStringLiteral("637"))
        conta = Z(5, f.conta) + Z(2, f.dc);
    else if (f.dc.size() == 1)
        conta = Z(6, f.conta) + f.dc;
    else
        conta = Z(5, f.conta) + f.dc;
    return Z(10, f.nn) + M11(7, Z(10, f.nn)) + Z(4, f.ag) + conta + "001";
}

void TwzBanco399::FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const {
    const Fields f(t);
    s.EspecieDocumento.clear();
    if (t.CobrancaRegistrada != 1)
        return;
    if (f.corr == QStringLiteral("637") && f.dc.size() == 1)
        s.AgenciaCodigoCedente = Z(4, f.ag) + "/" + Z(6, f.conta) + "-" + f.dc;
    else
        s.AgenciaCodigoCedente = Z(4, f.ag) + "/" + Z(5, f.conta) + "-" + Z(2, f.dc);
    s.NossoNumero = Z(10, f.nn) + "-" + CalcularDigitoNossoNumero(t);
    s.UsoBanco = T(f.uso);
}

int TwzBanco399::DataJuliano(TDateTime DT) const {
    if (DT == 0)
        return 0;
    const QDate date = dateOf(DT);
    return date.dayOfYear() * 10 + date.year() % 10;
}

std::unique_ptr<BankRule> NewTwzBanco399() {
    return std::make_unique<TwzBanco399>();
}
