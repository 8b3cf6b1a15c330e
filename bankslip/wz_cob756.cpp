// Bank 756 rules: check digit, free field and slip texts; files silently not handled.
#include "bankslip/bank_factories.h"
#include "bankslip/check_digits.h"
#include "bankslip/field_format.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco756 final : public BankRule {
  public:
    TwzBanco756() : BankRule("756", BankFiles::Silent) {}

    QString GetNomeBanco() const override { return QStringLiteral("SICOOB"); }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        const Fields f(t);
        return CalcularDV3197(Z(4, f.ag) + Z(10, Z(9, f.ced) + Z(1, f.dced)) + Z(7, f.nn));
    }

    // pos    size  content
    // 1       1    carteira
    // 2-5     4    agency
    // 6-7     2    carteira
    // 8-13    6    beneficiary code
    // 14      1    its check digit
    // 15-21   7    nosso número
    // 22      1    its check digit
    // 23-25   3    installment, zero-filled on the left ("1" is 001)
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        return Z(1, f.cart) + Z(4, f.ag) + Z(2, f.cart) + Z(6, RemoverZerosEsquerda(f.ced)) +
               Z(1, f.dced) + Z(7, f.nn) + Z(1, CalcularDigitoNossoNumero(t)) + Z(3, t.Parcela);
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "/" + Z(6, RemoverZerosEsquerda(f.ced)) + f.dced;
        s.NossoNumero = Z(7, f.nn);
        if (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1)
            s.NossoNumero += "-" + CalcularDigitoNossoNumero(t);
        s.Carteira = Z(1, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = T(f.uso);
    }

  private:
    // Weights 3, 1, 9, 7 repeating from the left; 11 - r for a remainder r above 1, else 0.
    static QString CalcularDV3197(const QString& x) {
        static const int kWeights[4] = {3, 1, 9, 7};
        int sum = 0;
        for (qsizetype i = 0; i < x.size(); ++i)
            sum += digitAt(x, i) * kWeights[i % 4];
        const int r = sum % 11;
        return QString::number(r > 1 ? 11 - r : 0);
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco756() {
    return std::make_unique<TwzBanco756>();
}
