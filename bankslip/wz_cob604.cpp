// Bank 604 rules: 212's check digit and free field, its own slip texts; files refused.
#include "bankslip/bank_factories.h"
#include "bankslip/wz_cob212.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco604 final : public TwzBanco212 {
  public:
    TwzBanco604() : TwzBanco212("604", BankFiles::Refused) {}

    QString GetNomeBanco() const override { return QStringLiteral("BANCO INDUSTRIAL DO BRASIL"); }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + Z(1, f.dag) + "/" + Z(8, f.ced) + Z(1, f.dced);
        s.NossoNumero = Z(4, f.ag) + Z(1, f.dag) + "/" + Z(3, f.cart) + "/" + Z(10, f.nn) + "-" +
                        CalcularDigitoNossoNumero(t);
        s.Carteira = Z(3, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = T(f.uso);
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco604() {
    return std::make_unique<TwzBanco604>();
}
