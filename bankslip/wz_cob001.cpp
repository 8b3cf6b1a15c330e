// Bank 001 rules: check digit, free field and slip texts; files refused.
#include "bankslip/bank_factories.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco001 final : public BankRule {
  public:
    TwzBanco001() : BankRule("001", BankFiles::Refused) {}

    QString GetNomeBanco() const override { return QStringLiteral("Banco do Brasil SA"); }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        return M11(9, nossoNumeroField(Fields(t)));
    }

    // Agreement code of 7 characters:        Any other agreement code:
    // pos    size  content                   pos    size  content
    // 1-6     6    "000000"                  1-11   11    nosso número
    // 7-23   17    nosso número              12-15   4    agency
    // 24-25   2    carteira                  16-23   8    beneficiary code
    //                                        24-25   2    carteira
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        if (hasSevenCharacterAgreement(f))
            return "000000" + Z(17, f.nn) + Z(2, f.cart);
        return Z(11, f.nn) + Z(4, f.ag) + Z(8, f.ced) + Z(2, f.cart);
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "-" + f.dag + "/" + Z(8, f.ced) + "-" + f.dced;
        s.NossoNumero = nossoNumeroField(f);
        if (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1)
            s.NossoNumero += "-" + CalcularDigitoNossoNumero(t);
        s.Carteira = Z(2, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = T(f.uso);
    }

  private:
    static bool hasSevenCharacterAgreement(const Fields& f) { return f.conv.size() == 7; }
    static QString nossoNumeroField(const Fields& f) {
        return hasSevenCharacterAgreement(f) ? Z(17, f.nn) : Z(11, f.nn);
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco001() {
    return std::make_unique<TwzBanco001>();
}
