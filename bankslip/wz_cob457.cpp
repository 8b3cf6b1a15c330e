// Bank 457 rules: 329's check digit and free field, its own slip texts; files silently not
// handled.
#include "bankslip/bank_factories.h"
#include "bankslip/wz_cob329.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco457 final : public TwzBanco329 {
  public:
    TwzBanco457() : TwzBanco329("457", BankFiles::Silent) {}

    QString GetNomeBanco() const override { return QStringLiteral("UY3"); }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "-" + f.dag + "/" + cedAtLeast7(f.ced) + "-" + f.dced;
        s.NossoNumero = Z(2, f.cart) + "/" + Z(11, f.nn) + "-" + CalcularDigitoNossoNumero(t);
        s.Carteira = Z(2, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = f.uso;
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco457() {
    return std::make_unique<TwzBanco457>();
}
