// Bank 643 rules: 212's check digit and free field, its own slip texts; files refused.
#include "bankslip/bank_factories.h"
#include "bankslip/wz_cob212.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco643 final : public TwzBanco212 {
  public:
    TwzBanco643() : TwzBanco212("643", BankFiles::Refused) {}

    QString GetNomeBanco() const override { return QStringLiteral("Banco Pine S/A"); }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "/" + Z(7, f.ced);
        s.NossoNumero =
            Z(4, f.ag) + "/" + Z(3, f.cart) + "/" + Z(10, f.nn) + CalcularDigitoNossoNumero(t);
        s.Carteira = Z(3, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = f.uso;
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco643() {
    return std::make_unique<TwzBanco643>();
}
