// Bank 104 rules: check digit, free field and slip texts; files in the bank's own layouts.
#include "bankslip/banco104_files.h"
#include "bankslip/bank_factories.h"
#include "bankslip/code_table.h"
#include "bankslip/wz_cobranca.h"

namespace {

// The slip's document kind; any other kind is emptied.
constexpr CodeRow<TEspecieDocumento, const char*> kKinds[] = {
    {edApoliceSeguro, "AP"},
    {edCheque, "CH"},
    {edDuplicataMercantil, "DM"},
    {edDuplicataMercantialIndicacao, "DMI"},
    {edDuplicataRural, "DR"},
    {edDuplicataServico, "DS"},
    {edDuplicataServicoIndicacao, "DSI"},
    {edFatura, "FAT"},
    {edLetraCambio, "LC"},
    {edMensalidadeEscolar, "ME"},
    {edNotaCreditoComercial, "NCC"},
    {edNotaCreditoExportacao, "NCE"},
    {edNotaCreditoIndustrial, "NCI"},
    {edNotaCreditoRural, "NCR"},
    {edNotaDebito, "ND"},
    {edNotaPromissoria, "NP"},
    {edNotaPromissoriaRural, "NPR"},
    {edNotaSeguro, "NS"},
    {edParcelaConsorcio, "PC"},
    {edRecibo, "RC"},
    {edTriplicataMercantil, "TM"},
    {edTriplicataServico, "TS"},
};

class TwzBanco104 final : public BankRule {
  public:
    TwzBanco104() : BankRule("104", BankFiles::OwnLayout) {}

    QString GetNomeBanco() const override { return QStringLiteral("Caixa Econ. Federal"); }

    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override {
        return M11(9, Z(17, Fields(t).nn));
    }

    // C: the beneficiary code, Z7 when it has seven positions, else Z6 + its check digit.
    // N: the nosso número, 17 digits.
    // pos    size  content
    // 1-7     7    C
    // 8-10    3    N[3..5]
    // 11      1    N[1]
    // 12-14   3    N[6..8]
    // 15      1    N[2]
    // 16-24   9    N[9..17]
    // 25      1    M11 base 9 of positions 1-24
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override {
        const Fields f(t);
        const QString c = t.Cedente.Cedente7posicoes ? Z(7, f.ced) : Z(6, f.ced) + Z(1, f.dced);
        const QString n = Z(17, f.nn);
        const QString s = c + n.mid(2, 3) + n.mid(0, 1) + n.mid(5, 3) + n.mid(1, 1) + n.mid(8, 9);
        return s + M11(9, s);
    }

    bool publishes(BankOperation) const override { return true; }

    bool GerarRemessa(TwzCobranca& c, QStringList& remessa) const override {
        return writeRemittance104(c, remessa);
    }

    bool LerRetorno(TwzCobranca& c, const QStringList& retorno) const override {
        return readReturn104(c, retorno);
    }

    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override {
        const Fields f(t);
        const QString ced = t.Cedente.Cedente7posicoes ? Z(7, f.ced) : Z(6, f.ced);
        s.AgenciaCodigoCedente = Z(4, f.ag) + "/" + ced + "-" + f.dced;
        s.NossoNumero = Z(17, f.nn) + "-" + CalcularDigitoNossoNumero(t);
        s.Carteira = L(2, f.cart);
        s.EspecieDocumento = QString::fromLatin1(lookup(kKinds, t.EspecieDocumento, nullptr));
        s.UsoBanco = T(f.uso);
    }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco104() {
    return std::make_unique<TwzBanco104>();
}
