// Bank 094 rules: check digit, free field and slip texts; files silently not handled.
#include "bankslip/bank_factories.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco094 final : public BankRule {
  public:
    TwzBanco094() : BankRule("094", BankFiles::Silent) {}

    QString GetNomeBanco() const override { return QStringLiteral("Banco FINAXIS"); }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        const Fields f(t);
        // The digit input puts the carteira first, in 2 digits, then f.nn in 10: 12 characters,
        // the reverse of their order in the free field.
        return pRule(Z(2, f.cart) + Z(10, f.nn));
    }

    // pos    size  content
    // 1-12   12    beneficiary code
    // 13-22  10    nosso número
    // 23-24   2    carteira
    // 25      1    "3"
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        // Widths 12 + 10 + 2 + 1 give the 25 positions of the table above; the trailing "3" is
        // fixed.
        return Z(12, f.ced) + Z(10, f.nn) + Z(2, f.cart) + "3";
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "-" + f.dag + "/" + cedAtLeast7(f.ced) + "-" + f.dced;
        // left(10) keeps at most the first ten characters of f.nn; the digit after the dash comes
        // from CalcularDigitoNossoNumero on the same title.
        s.NossoNumero = Z(10, f.nn.left(10)) + "-" + CalcularDigitoNossoNumero(t);
        s.Carteira = Z(2, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        bankUseIn7Digits(f, s);
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco094() {
    return std::make_unique<TwzBanco094>();
}
