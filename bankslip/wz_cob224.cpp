// Bank 224 rules: 212's check digit and free field, its own slip texts; files silently not
// handled.
#include "bankslip/bank_factories.h"
#include "bankslip/wz_cob212.h"
#include "bankslip/wz_cobranca.h"

namespace {

// Inherits TwzBanco212's check digit and free field, so CalcularDigitoNossoNumero below runs M10
// over the agency in 4, the carteira in 3 and f.nn in 10.
class TwzBanco224 final : public TwzBanco212 {
  public:
    TwzBanco224() : TwzBanco212("224", BankFiles::Silent) {}

    QString GetNomeBanco() const override { return QStringLiteral("BANCO FIBRA"); }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "/" + Z(9, f.ced) + f.dced;
        s.NossoNumero = Z(4, f.ag) + "/" + Z(3, f.cart) + "/" + Z(10, f.nn) + "-" +
                        CalcularDigitoNossoNumero(t);
        s.Carteira = Z(3, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        // f.uso is copied as given, not passed through T as TwzBanco212 does.
        s.UsoBanco = f.uso;
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco224() {
    return std::make_unique<TwzBanco224>();
}
