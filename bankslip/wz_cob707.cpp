// Bank 707 rules: 212's check digit and free field, its own slip texts; files silently not
// handled.
#include "bankslip/bank_factories.h"
#include "bankslip/wz_cob212.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco707 final : public TwzBanco212 {
  public:
    TwzBanco707() : TwzBanco212("707", BankFiles::Silent) {}

    QString GetNomeBanco() const override { return QStringLiteral("DAYCOVAL"); }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "-" + f.dag + "/" + Z(7, f.ced) + "-" + f.dced;
        s.NossoNumero = Z(4, f.ag) + f.dag + "/" + Z(3, f.cart) + "/" + Z(10, f.nn) + "-" +
                        CalcularDigitoNossoNumero(t);
        s.Carteira = Z(3, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = f.uso;
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco707() {
    return std::make_unique<TwzBanco707>();
}
