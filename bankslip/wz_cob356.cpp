// Bank 356 rules: check digit, free field and slip texts; files refused.
#include "bankslip/bank_factories.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco356 final : public BankRule {
  public:
    TwzBanco356() : BankRule("356", BankFiles::Refused) {}

    QString GetNomeBanco() const override { return QStringLiteral("Banco Real ABN AMRO"); }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        const Fields f(t);
        return M10(Z(15, f.nn) + Z(4, f.ag) + Z(7, f.conta));
    }

    // pos    size  content
    // 1-4     4    agency
    // 5-11    7    account
    // 12      1    M10 of nosso número (13) + agency + account
    // 13-25  13    nosso número
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        // Position 12 is computed here, as M10 of f.nn in 13 + agency + account, rather than taken
        // from the account's stored digit as bank 275 does.
        return Z(4, f.ag) + Z(7, f.conta) + M10(Z(13, f.nn) + Z(4, f.ag) + Z(7, f.conta)) +
               Z(13, f.nn);
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente =
            Z(4, f.ag) + "/" + Z(7, f.conta) + "-" + M10(Z(7, f.nn) + Z(4, f.ag) + Z(7, f.conta));
        // No check digit follows the slip's nosso número; CalcularDigitoNossoNumero is not called
        // by this class's other methods.
        s.NossoNumero = Z(7, f.nn);
        s.Carteira = Z(2, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = T(f.uso);
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco356() {
    return std::make_unique<TwzBanco356>();
}
