// Bank 341 rules: check digit, free field and slip texts; CNAB400 files.
#include "bankslip/bank_factories.h"
#include "bankslip/cnab400_files.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco341 final : public BankRule {
  public:
    // OwnLayout: this bank overrides publishes, GerarRemessa and LerRetorno to write and read
    // CNAB400 files, which the Silent and Refused banks here do not.
    TwzBanco341() : BankRule("341", BankFiles::OwnLayout) {}

    QString GetNomeBanco() const override { return QStringLiteral("Banco Itaú S.A."); }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        const Fields f(t);
        // M10 over 20 characters: agency 4, account 5, carteira 3, f.nn 8; the free field repeats
        // these parts, so a change to any of them changes both the digit and the barcode.
        return M10(Z(4, f.ag) + Z(5, f.conta) + Z(3, f.cart) + Z(8, f.nn));
    }

    // pos    size  content
    // 1-3     3    carteira
    // 4-11    8    nosso número
    // 12      1    its check digit
    // 13-16   4    agency
    // 17-21   5    account
    // 22      1    M10 of agency + account
    // 23-25   3    "000"
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        // Position 22 is a second M10, over agency and account only, separate from the nosso
        // número digit at position 12.
        return Z(3, f.cart) + Z(8, f.nn) + CalcularDigitoNossoNumero(t) + Z(4, f.ag) +
               Z(5, f.conta) + M10(Z(4, f.ag) + Z(5, f.conta)) + "000";
    }

    bool publishes(BankOperation) const override { return true; }

    bool GerarRemessa(TwzCobranca& c, QStringList& remessa) const override {
        // The bank code and GetNomeBanco() are passed along with the collection; the result is
        // whatever the CNAB400 writer returns.
        return writeCnab400Remittance({QStringLiteral("341"), GetNomeBanco()}, c, remessa);
    }

    bool LerRetorno(TwzCobranca& c, const QStringList& retorno) const override {
        return readCnab400Return({QStringLiteral("341"), GetNomeBanco()}, c, retorno);
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "/" + Z(5, f.ced) + "-" + f.dced;
        s.NossoNumero = Z(3, f.cart) + "/" + Z(8, f.nn) + "-" + CalcularDigitoNossoNumero(t);
        s.Carteira = Z(3, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = T(f.uso);
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco341() {
    return std::make_unique<TwzBanco341>();
}
