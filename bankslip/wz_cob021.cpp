// Bank 021 rules: check digits, free field with its two key digits, slip texts; files refused.
#include "bankslip/bank_factories.h"
#include "bankslip/check_digits.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco021 final : public BankRule {
  public:
    TwzBanco021() : BankRule("021", BankFiles::Refused) {}

    QString GetNomeBanco() const override { return QStringLiteral("BANESTES"); }

    // Two digits: d1 over the nosso número (base 9), d2 over it followed by d1 (base 10).
    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        const QString nn = Z(8, Fields(t).nn);
        const QString d1 = M11(9, nn);
        return d1 + M11(10, nn + d1);
    }

    // pos    size  content
    // 1-8     8    nosso número
    // 9-19   11    the first 11 characters of account + account check digit
    // 20      1    "4"
    // 21-23   3    "021"
    // 24-25   2    the two key digits of positions 1-23
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        const QString key = Z(8, f.nn) + Z(11, QString(f.conta + f.dc).left(11)) + "4" + "021";
        return key + DuploDigitoAsbace(key);
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "/" + Z(11, f.ced) + "-" + f.dced;
        s.NossoNumero = Z(8, f.nn) + "-" + CalcularDigitoNossoNumero(t);
        s.Carteira = Z(2, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = T(f.uso);
    }

  private:
    // Weights 2, 1, ... from the right, products above 9 reduced by 9.
    static int Modulo10Asbace(const QString& key) { return Modulo10(key).toInt(); }
    static int Modulo11Asbace(const QString& key) { return Modulo11(key, 7, true).toInt(); }
    // d1 is raised (9 wrapping to 0) until the modulo-11 remainder of key + d1 is not 1.
    static QString DuploDigitoAsbace(const QString& key) {
        int d1 = Modulo10Asbace(key);
        int r = Modulo11Asbace(key + QString::number(d1));
        while (r == 1) {
            d1 = (d1 + 1) % 10;
            r = Modulo11Asbace(key + QString::number(d1));
        }
        const int d2 = r == 0 ? 0 : 11 - r;
        return QString::number(d1) + QString::number(d2);
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco021() {
    return std::make_unique<TwzBanco021>();
}
