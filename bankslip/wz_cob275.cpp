// Bank 275 rules: check digit, free field and slip texts; files refused.
#include "bankslip/bank_factories.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco275 final : public BankRule {
  public:
    TwzBanco275() : BankRule("275", BankFiles::Refused) {}

    QString GetNomeBanco() const override { return QStringLiteral("Banco Real S.A."); }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        const Fields f(t);
        // M10 runs over 26 characters: f.nn in 15, agency in 4, account in 7; the slip shows f.nn
        // in the same 15 digits beside this digit.
        return M10(Z(15, f.nn) + Z(4, f.ag) + Z(7, f.conta));
    }

    // pos    size  content
    // 1-4     4    agency
    // 5-11    7    account
    // 12      1    account check digit
    // 13-25  13    nosso número
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        // Position 12 is the account's own digit f.dc in one position, not a computed one; 4 + 7 +
        // 1 + 13 = 25.
        return Z(4, f.ag) + Z(7, f.conta) + Z(1, f.dc) + Z(13, f.nn);
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "/" + Z(7, f.conta) + "-" + f.dc;
        s.NossoNumero = Z(15, f.nn) + "-" + CalcularDigitoNossoNumero(t);
        s.Carteira = Z(1, f.cart);
        // No document kind is printed for this bank, whatever t.EspecieDocumento holds.
        s.EspecieDocumento.clear();
        s.UsoBanco = T(f.uso);
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco275() {
    return std::make_unique<TwzBanco275>();
}
