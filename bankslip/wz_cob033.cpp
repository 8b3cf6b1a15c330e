// Bank 033 rules: check digit, free field and slip texts; files refused.
#include "bankslip/bank_factories.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco033 final : public BankRule {
  public:
    TwzBanco033() : BankRule("033", BankFiles::Refused) {}

    QString GetNomeBanco() const override { return QStringLiteral("Santander"); }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        return M11(9, nossoNumeroField(Fields(t)));
    }

    // pos    size  content
    // 1       1    "9"
    // 2-8     7    beneficiary code
    // 9-20   12    nosso número (of 7 or fewer characters: "00000" + 7 digits)
    // 21      1    its check digit
    // 22      1    "0"
    // 23-25   3    carteira
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        const QString nn = longNossoNumero(f) ? Z(12, f.nn) : "00000" + Z(7, f.nn);
        return "9" + Z(7, f.ced) + nn + CalcularDigitoNossoNumero(t) + "0" + Z(3, f.cart);
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "/" + (f.ced.size() > 7 ? Z(9, f.ced) : Z(7, f.ced));
        s.NossoNumero = nossoNumeroField(f) + "-" + CalcularDigitoNossoNumero(t);
        s.Carteira = Z(3, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = T(f.uso);
    }

  private:
    static bool longNossoNumero(const Fields& f) { return f.nn.size() > 7; }
    static QString nossoNumeroField(const Fields& f) {
        return longNossoNumero(f) ? Z(12, f.nn) : Z(7, f.nn);
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco033() {
    return std::make_unique<TwzBanco033>();
}
