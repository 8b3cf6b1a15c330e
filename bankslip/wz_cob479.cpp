// Bank 479 rules: check digit, free field and slip texts; files refused.
#include "bankslip/bank_factories.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco479 final : public BankRule {
  public:
    TwzBanco479() : BankRule("479", BankFiles::Refused) {}

    QString GetNomeBanco() const override { return QStringLiteral("Bank Boston"); }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        return M11(9, C(8, Fields(t).nn));
    }

    // pos    size  content
    // 1-9     9    beneficiary code
    // 10-23  14    nosso número
    // 24      1    its check digit
    // 25      1    "8"
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        return Z(9, f.ced) + Z(14, f.nn) + CalcularDigitoNossoNumero(t) + "8";
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = f.ag + "/" + f.ced;
        s.NossoNumero = B(14, f.nn) + "-" + CalcularDigitoNossoNumero(t);
        s.Carteira = L(3, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = T(f.uso);
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco479() {
    return std::make_unique<TwzBanco479>();
}
