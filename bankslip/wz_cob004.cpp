// Bank 004 rules: check digit, free field and slip texts; files refused.
#include "bankslip/bank_factories.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco004 final : public BankRule {
  public:
    TwzBanco004() : BankRule("004", BankFiles::Refused) {}

    QString GetNomeBanco() const override { return QStringLiteral("BANCO DO NORDESTE"); }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        return M11(9, Z(7, Fields(t).nn));
    }

    // pos    size  content
    // 1-4     4    agency
    // 5-11    7    account
    // 12      1    account check digit
    // 13-19   7    nosso número
    // 20      1    its check digit
    // 21-22   2    carteira
    // 23-25   3    "000"
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        return Z(4, f.ag) + Z(7, f.conta) + Z(1, f.dc) + Z(7, f.nn) +
               Z(1, CalcularDigitoNossoNumero(t)) + Z(2, f.cart) + "000";
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "-" + f.dag + "/" + Z(7, f.ced) + "-" + f.dced;
        s.NossoNumero = Z(7, f.nn) + "-" + CalcularDigitoNossoNumero(t);
        s.Carteira = Z(2, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = T(f.uso);
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco004() {
    return std::make_unique<TwzBanco004>();
}
