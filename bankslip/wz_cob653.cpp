// Bank 653 rules: check digit, free field and slip texts; CNAB400 files.
#include "bankslip/bank_factories.h"
#include "bankslip/cnab400_files.h"
#include "bankslip/wz_cobranca.h"

namespace {

class TwzBanco653 final : public BankRule {
  public:
    TwzBanco653() : BankRule("653", BankFiles::OwnLayout) {}

    QString GetNomeBanco() const override {
        return QStringLiteral("Banco Indusval S. A. - Voiter");
    }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        return M10(Z(8, Fields(t).nn));
    }

    // pos    size  content
    // 1-5     5    "30000"
    // 6-13    8    nosso número
    // 14-21   8    company code at the bank
    // 22-25   4    "0000"
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        return "30000" + Z(8, Fields(t).nn) + Z(8, t.Cedente.CodigoEmpresaBanco) + "0000";
    }

    bool publishes(BankOperation) const override { return true; }

    bool GerarRemessa(TwzCobranca& c, QStringList& remessa) const override {
        return writeCnab400Remittance({QStringLiteral("653"), GetNomeBanco()}, c, remessa);
    }

    bool LerRetorno(TwzCobranca& c, const QStringList& retorno) const override {
        return readCnab400Return({QStringLiteral("653"), GetNomeBanco()}, c, retorno);
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "/" + Z(9, f.ced) + "-" + f.dced;
        s.NossoNumero = Z(8, f.nn);
        s.Carteira = Z(3, f.cart);
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = T(f.uso);
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco653() {
    return std::make_unique<TwzBanco653>();
}
