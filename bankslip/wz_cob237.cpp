// Bank 237 rules, also for slips issued through a correspondent bank: check digit, free field
// and slip texts; files silently not handled.
#include "bankslip/bank_factories.h"
#include "bankslip/clock.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco237 final : public BankRule {
  public:
    TwzBanco237() : BankRule("237", BankFiles::Silent) {}

    QString GetNomeBanco() const override { return QStringLiteral("BRADESCO S.A."); }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        const Fields f(t);
        if (f.corr == QStringLiteral("320"))
            return pRule(Z(2, f.cart) + Z(2, t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente) +
                         C(9, f.nn));
        if (f.corr == QStringLiteral("422"))
            return pRule(Z(2, f.cart) + nossoNumero422(f));
        return pRule(Z(2, f.cart) + Z(11, f.nn));
    }

    // pos    size  content
    // 1-4     4    agency
    // 5-6     2    carteira
    // 7-17   11    nosso número; correspondent 422: the year's last two digits, the nosso
    //              número in 8 digits and its M11 variant digit
    // 18-24   7    account; correspondent 229 or 707: the beneficiary code
    // 25      1    "0"
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        const QString nn = f.corr == QStringLiteral("422") ? nossoNumero422(f) : Z(11, f.nn);
        const bool byBeneficiary =
            f.corr == QStringLiteral("229") || f.corr == QStringLiteral("707");
        return Z(4, f.ag) + Z(2, f.cart) + nn + Z(7, byBeneficiary ? f.ced : f.conta) + "0";
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "-" + f.dag + "/" + cedAtLeast7(f.ced) + "-" + f.dced;
        const QString dv = CalcularDigitoNossoNumero(t);
        if (f.corr.isEmpty() && t.Cedente.ContaBancaria.NossoNumeroRegraPadrao == 1) {
            s.NossoNumero =
                Z(3, f.cart) + "/" + Z(4, f.nn.left(4)) + "/" + Z(7, T(f.nn).right(7)) + "-" + dv;
            s.Carteira = Z(3, f.cart);
            bankUseIn7Digits(f, s);
        } else if (f.corr != QStringLiteral("422")) {
            s.NossoNumero = Z(2, f.cart) + "/" + Z(11, f.nn) + "-" + dv;
            s.Carteira = Z(2, f.cart);
            s.UsoBanco = f.uso;
        } else {
            s.NossoNumero =
                Z(2, f.cart) + "/" + Z(2, yearDigits()) + Z(8, f.nn) + M11Var9(f.nn) + "-" + dv;
            s.Carteira = Z(2, f.cart);
            s.UsoBanco = T(f.uso).isEmpty() ? QStringLiteral("CIP130") : T(f.uso);
        }
        s.EspecieDocumento = QStringLiteral("DM");
    }

  private:
    // The current year's last two digits, from the clock.
    static QString yearDigits() {
        return QStringLiteral("%1").arg(dateOf(currentTime()).year() % 100, 2, 10, QChar(u'0'));
    }
    static QString nossoNumero422(const Fields& f) {
        return yearDigits() + Z(8, f.nn) + M11Var9(Z(8, f.nn));
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco237() {
    return std::make_unique<TwzBanco237>();
}
