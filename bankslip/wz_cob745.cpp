// Bank 745 rules: check digit, free field and slip texts; files refused.
#include "bankslip/bank_factories.h"
#include "bankslip/check_digits.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco745 final : public BankRule {
  public:
    TwzBanco745() : BankRule("745", BankFiles::Refused) {}

    QString GetNomeBanco() const override { return QStringLiteral("CITIBANK"); }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        return Modulo11Base9(Z(11, Fields(t).nn));
    }

    // pos    size  content
    // 1       1    "3"
    // 2-4     3    carteira
    // 5-13    9    agreement code
    // 14-24  11    nosso número
    // 25      1    its check digit
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        return "3" + Z(3, f.cart) + Z(9, T(f.conv)) + Z(11, f.nn) + CalcularDigitoNossoNumero(t);
    }

    // The carteira stays as the caller put it; the kind is written for duplicatas only. The
    // nosso número prints in ten digits, or in the eleven of the bar code when it needs them.
    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "/" + Z(9, T(f.conv));
        const QString nossoNumero = Z(11, f.nn);
        s.NossoNumero = (nossoNumero.startsWith(u'0') ? nossoNumero.mid(1) : nossoNumero) + "-" +
                        CalcularDigitoNossoNumero(t);
        if (t.EspecieDocumento == edDuplicataMercantil)
            s.EspecieDocumento = QStringLiteral("DM");
        if (t.EspecieDocumento == edDuplicataMercantialIndicacao)
            s.EspecieDocumento = QStringLiteral("DMI");
        s.UsoBanco = T(f.uso);
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco745() {
    return std::make_unique<TwzBanco745>();
}
