// Banks 275 and 356 rules: the one set of Banco Real's rules under its two codes, which differ
// only in the rows of the table below; files refused.
#include "bankslip/bank_factories.h"
#include "bankslip/wz_cobranca.h"

namespace {

struct RealCode {
    const char* code;
    const char* name;
    // The digit after the account in the free field and on the slip: the account's DigitoConta,
    // or M10 of the nosso número as it stands beside it + agency + account.
    bool computedAccountDigit;
    // The slip's nosso número: its width, and whether "-" and its check digit follow.
    int nossoNumeroWidth;
    bool nossoNumeroDigit;
    int carteiraWidth;
    const char* kind;  // null: emptied
};

// clang-format off
//                         code   name                   computed  nosso número  cart  kind
constexpr RealCode k275 = {"275", "Banco Real S.A.",     false,    15, true,     1,    nullptr};
constexpr RealCode k356 = {"356", "Banco Real ABN AMRO", true,     7,  false,    2,    "DM"};
// clang-format on

class TwzBancoReal final : public BankRule {
  public:
    explicit TwzBancoReal(const RealCode& real)
        : BankRule(real.code, BankFiles::Refused), real_(real) {}

    QString GetNomeBanco() const override { return QString::fromUtf8(real_.name); }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        const Fields f(t);
        return M10(Z(15, f.nn) + Z(4, f.ag) + Z(7, f.conta));
    }

    // pos    size  content
    // 1-4     4    agency
    // 5-11    7    account
    // 12      1    account digit: Z1 of DigitoConta, or M10 of nosso número (13) + agency + account
    // 13-25  13    nosso número
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        return Z(4, f.ag) + Z(7, f.conta) +
               (real_.computedAccountDigit ? accountDigit(f, 13) : Z(1, f.dc)) + Z(13, f.nn);
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        const int width = real_.nossoNumeroWidth;
        s.AgenciaCodigoCedente = Z(4, f.ag) + "/" + Z(7, f.conta) + "-" +
                                 (real_.computedAccountDigit ? accountDigit(f, width) : f.dc);
        s.NossoNumero = real_.nossoNumeroDigit ? Z(width, f.nn) + "-" + CalcularDigitoNossoNumero(t)
                                               : Z(width, f.nn);
        s.Carteira = Z(real_.carteiraWidth, f.cart);
        s.EspecieDocumento = QString::fromLatin1(real_.kind);
        s.UsoBanco = T(f.uso);
    }

  private:
    // M10 of the nosso número in `width` digits + agency + account.
    static QString accountDigit(const Fields& f, int width) {
        return M10(Z(width, f.nn) + Z(4, f.ag) + Z(7, f.conta));
    }

    const RealCode& real_;
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco275() {
    return std::make_unique<TwzBancoReal>(k275);
}

std::unique_ptr<BankRule> NewTwzBanco356() {
    return std::make_unique<TwzBancoReal>(k356);
}
