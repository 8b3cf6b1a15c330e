// Bank 409 rules: check digit, free field and slip texts; files refused.
#include "bankslip/bank_factories.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco409 final : public BankRule {
  public:
    TwzBanco409() : BankRule("409", BankFiles::Refused) {}

    QString GetNomeBanco() const override { return QStringLiteral("UNIBANCO"); }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        return M11(9, Z(10, Fields(t).nn));
    }

    // pos    size  content
    // 1-2     2    "04"
    // 3-8     6    due date as yymmdd
    // 9-12    4    agency
    // 13      1    agency check digit
    // 14-23  10    nosso número
    // 24      1    its check digit
    // 25      1    M11 base 9 of "1" + positions 14-24
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        return "04" + dateOf(t.DataVencimento).toString(QStringLiteral("yyMMdd")) + Z(4, f.ag) +
               Z(1, f.dag) + nossoNumeroWithDigit(t) + superDigit(t);
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente =
            B(4, f.ag) + "-" + Z(1, f.dag) + "/" + Z(6, f.ced) + "-" + Z(1, f.dced);
        s.NossoNumero = "1/" + nossoNumeroWithDigit(t) + "/" + superDigit(t);
        s.Carteira = L(3, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = T(f.uso);
    }

  private:
    QString nossoNumeroWithDigit(const TwzTitulo& t) const {
        return Z(10, t.NossoNumero) + CalcularDigitoNossoNumero(t);
    }
    QString superDigit(const TwzTitulo& t) const { return M11(9, "1" + nossoNumeroWithDigit(t)); }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco409() {
    return std::make_unique<TwzBanco409>();
}
