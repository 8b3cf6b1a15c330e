// Bank 748 rules: check digit, free field and slip texts; files silently not handled.
#include "bankslip/bank_factories.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco748 final : public BankRule {
  public:
    TwzBanco748() : BankRule("748", BankFiles::Silent) {}

    QString GetNomeBanco() const override { return QStringLiteral("SICREDI"); }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        const Fields f(t);
        return M11(9, Z(4, f.ag) + Z(2, f.posto) + beneficiaryOrAccount(f) + Z(8, f.nn));
    }

    // pos    size  content
    // 1       1    "1" registered billing, "3" unregistered
    // 2       1    carteira
    // 3-11    9    nosso número followed by its check digit
    // 12-15   4    agency
    // 16-17   2    agency post
    // 18-22   5    beneficiary code (the account when the code is zero)
    // 23-24   2    "10"
    // 25      1    M11 base 9 of positions 1-24
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        const QString s = (t.CobrancaRegistrada == 1 ? "1" : "3") + Z(1, f.cart) +
                          Z(9, f.nn + CalcularDigitoNossoNumero(t)) + Z(4, f.ag) + Z(2, f.posto) +
                          beneficiaryOrAccount(f) + "10";
        return s + M11(9, s);
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "." + f.posto + "." + Z(5, f.ced);
        s.NossoNumero =
            Z(2, f.nn.left(2)) + "/" + Z(6, f.nn.mid(2, 6)) + "-" + CalcularDigitoNossoNumero(t);
        s.Carteira = Z(3, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        bankUseIn7Digits(f, s);
    }

  private:
    static QString beneficiaryOrAccount(const Fields& f) {
        const QString ced = Z(5, f.ced);
        return ced == QStringLiteral("00000") ? Z(5, f.conta) : ced;
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco748() {
    return std::make_unique<TwzBanco748>();
}
