// Bank 347 rules: check digit, free field and slip texts; files refused.
#include "bankslip/bank_factories.h"
#include "bankslip/code_table.h"
#include "bankslip/wz_cobranca.h"

namespace {

// The slip's document kind; any other kind is emptied.
constexpr CodeRow<TEspecieDocumento, const char*> kKinds[] = {
    {edDuplicataMercantil, "01"}, {edDuplicataMercantialIndicacao, "01"},
    {edDuplicataServico, "08"},   {edDuplicataServicoIndicacao, "08"},
    {edNotaSeguro, "03"},         {edRecibo, "05"},
};

class TwzBanco347 final : public BankRule {
  public:
    TwzBanco347() : BankRule("347", BankFiles::Refused) {}

    QString GetNomeBanco() const override { return QStringLiteral("SUDAMERIS"); }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        const Fields f(t);
        return M11(9, Z(2, f.cart) + C(6, f.nn));
    }

    // pos    size  content
    // 1-4     4    agency
    // 5-11    7    beneficiary code
    // 12      1    M10 of nosso número (13) + agency + beneficiary code
    // 13-25  13    nosso número
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        return Z(4, f.ag) + Z(7, f.ced) + collectionDigit(f) + Z(13, f.nn);
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "." + Z(7, f.ced) + "." + collectionDigit(f);
        s.NossoNumero = Z(13, f.nn);
        s.Carteira = L(2, f.cart);
        s.EspecieDocumento = QString::fromLatin1(lookup(kKinds, t.EspecieDocumento, nullptr));
        s.UsoBanco = T(f.uso);
    }

  private:
    static QString collectionDigit(const Fields& f) {
        return M10(Z(13, f.nn) + Z(4, f.ag) + Z(7, f.ced));
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco347() {
    return std::make_unique<TwzBanco347>();
}
