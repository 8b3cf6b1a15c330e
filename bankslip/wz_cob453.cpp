// Bank 453 rules: contract-based check digit, free field and slip texts; files refused.
#include "bankslip/bank_factories.h"
#include "bankslip/check_digits.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco453 final : public BankRule {
  public:
    TwzBanco453() : BankRule("453", BankFiles::Refused) {}

    QString GetNomeBanco() const override { return QStringLiteral("BANCO RURAL"); }

    // (10 - weighted sum) mod 10 over agency, contract and nosso número (21 digits).
    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        const Fields f(t);
        const int s = SomaPonderadaModulo10(Z(4, f.ag) + contract(t) + Z(7, f.nn)).toInt();
        return QString::number((10 - s) % 10);
    }

    // pos    size  content
    // 1       1    "0"
    // 2-4     3    agency
    // 5-6     2    contract type
    // 7-13    7    contract number
    // 14      1    contract check digit
    // 15-21   7    nosso número
    // 22      1    its check digit
    // 23-25   3    "000"
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        return "0" + Z(3, f.ag) + contract(t) + Z(7, f.nn) + Z(1, CalcularDigitoNossoNumero(t)) +
               "000";
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + " " + Z(2, t.Cedente.ContaBancaria.TipoConta) + "." +
                                 Z(7, f.conta) + "-" + f.dc;
        s.NossoNumero = Z(7, f.nn) + "-" + CalcularDigitoNossoNumero(t);
        s.Carteira = QStringLiteral("CV");
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = Z(10, f.uso);
    }

  private:
    // Contract type, number and check digit (10 digits).
    static QString contract(const TwzTitulo& t) {
        const TwzContaBancaria& c = t.Cedente.ContaBancaria;
        return Z(2, c.TipoContrato) + Z(7, c.NumeroContrato) + Z(1, c.DigitoContrato);
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco453() {
    return std::make_unique<TwzBanco453>();
}
