// Bank 422 rules: check digit, free field and slip texts; files refused.
#include "bankslip/bank_factories.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco422 final : public BankRule {
  public:
    TwzBanco422() : BankRule("422", BankFiles::Refused) {}

    QString GetNomeBanco() const override { return QStringLiteral("Banco Safra"); }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        return M11Var9(Z(8, Fields(t).nn));
    }

    // pos    size  content
    // 1       1    "7"
    // 2-6     5    agency
    // 7-14    8    account
    // 15      1    beneficiary code's check digit
    // 16-23   8    nosso número
    // 24      1    its check digit
    // 25      1    "2"
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        return "7" + Z(5, f.ag) + Z(8, f.conta) + Z(1, f.dced) + Z(8, f.nn) +
               Z(1, CalcularDigitoNossoNumero(t)) + "2";
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(5, f.ag) + "/" + Z(8, f.ced) + "-" + Z(1, f.dced);
        s.NossoNumero = Z(8, f.nn) + "-" + CalcularDigitoNossoNumero(t);
        s.Carteira = Z(2, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = T(f.uso);
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco422() {
    return std::make_unique<TwzBanco422>();
}
