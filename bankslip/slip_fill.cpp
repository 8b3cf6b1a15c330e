// Filling a slip layout from a title: the texts the bank's rule class formats, the instruction
// lines, every data field of the four bands, the bank's logo or name, the optional bands, and the
// typeable line and bar code of the compensation slip. One filler serves the generic layout and
// its three variants; where a variant fills differently, the branch names it.
#include <memory>

#include "bankslip/bank_registry.h"
#include "bankslip/clock.h"
#include "bankslip/field_format.h"
#include "bankslip/slip_layout.h"
#include "bankslip/slip_text.h"
#include "bankslip/wz_cobranca.h"

namespace {

namespace b = slip_bands;

enum class Layout { Generico, Caixa104, Banestes021, SemRegistro };

const QString kMascaraCPF = QStringLiteral("!000\\.000\\.000\\-00;0; ");
const QString kMascaraCNPJ = QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; ");
const QString kMascaraCEP = QStringLiteral("00000-000;0; ");
const QString kAmount = QStringLiteral("#,##0.00");

// The logo rules of the generic layout by bank: whether the name label is emptied (in a band that
// shows the bank's logo), whether the logo comes to the front (or only on the delivery receipt),
// and the name's font size on the slip bands and on the delivery receipt (0: as designed).
struct LogoRule {
    const char* bank;
    bool emptiesName;
    enum { kStays, kFront, kFrontOnDelivery } front;
    double slipSize;
    double deliverySize;
};
// clang-format off
const LogoRule kLogoRules[] = {
    {"033", true, LogoRule::kStays, 15, 15},
    {"246", true, LogoRule::kStays, 15, 0},
    {"212", true, LogoRule::kFrontOnDelivery, 15, 0},
    {"399", false, LogoRule::kStays, 0, 0},
    {"356", false, LogoRule::kStays, 0, 0},
    {"748", true, LogoRule::kFront, 0, 0},
    {"341", true, LogoRule::kStays, 0, 0},
    {"653", true, LogoRule::kStays, 0, 0},
    {"756", true, LogoRule::kFront, 0, 0},
    {"707", true, LogoRule::kFront, 0, 0},
    {"224", true, LogoRule::kFront, 0, 0},
    {"643", true, LogoRule::kFront, 0, 0},
    {"329", true, LogoRule::kFront, 0, 0},
    {"604", true, LogoRule::kFront, 0, 0},
    {"457", true, LogoRule::kFront, 0, 0},
    {"094", true, LogoRule::kFront, 0, 0},
    {"004", false, LogoRule::kStays, 8, 8},
};
// clang-format on
const LogoRule kNoLogo{"", false, LogoRule::kStays, 10, 10};

const LogoRule& LogoRuleOf(const QString& bank) {
    for (const LogoRule& rule : kLogoRules)
        if (bank == QLatin1String(rule.bank))
            return rule;
    return kNoLogo;
}

// A date of the slip; a date not given prints empty.
QString SlipDate(TDateTime date) {
    return date == 0 ? QString() : DateText(date);
}

// An amount of a value box: empty unless greater than 0.
QString PositiveAmount(Currency amount) {
    return amount > Currency() ? AmountText(amount, kAmount) : QString();
}

class SlipFiller {
  public:
    SlipFiller(TwzTitulo& titulo, TBoleto& boleto, Layout layout)
        : t_(titulo), boleto_(boleto), layout_(layout) {}

    void Fill();

  private:
    const TwzContaBancaria& Conta() const { return t_.Cedente.ContaBancaria; }
    bool Unregistered399() const { return code_ == u"399" && t_.CobrancaRegistrada == 0; }
    bool Unregistered341() const { return code_ == u"341" && t_.CobrancaRegistrada == 0; }

    void ComputeTexts();
    void BuildInstructions();
    void FillDelivery();
    // Band 0 the payer's receipt, 1 the registration slip, 2 the compensation slip.
    void FillSlipBand(int band);
    void BankArea(const QString& bandName, const QString& nameLabel, const QString& codeLabel,
                  const QString& placeCaption, bool delivery);
    QString LocalPagamentoText() const;
    QString NomeCedente(int band) const;
    void AddressBlock(int band);
    void TypeableLineBlock();
    void CarteiraAndValues(int band);

    QString N(const char* name, int band) const {
        return QString::fromLatin1(name) + (band == 0 ? QString() : QString::number(band + 1));
    }
    report::Label& L(const QString& name) const { return boleto_.label(name); }
    void Set(const QString& name, const QString& text) const { L(name).caption = text; }

    TwzTitulo& t_;
    TBoleto& boleto_;
    Layout layout_;
    QString code_;
    QString bankName_;
    SlipTexts texts_;
    QString cip_;
    QStringList instructions_;
};

void SlipFiller::Fill() {
    code_ = Conta().Banco.CodigoTresDigitos();
    texts_.AgenciaCodigoCedente =
        code_ == u"399" && (layout_ == Layout::Generico || layout_ == Layout::SemRegistro)
            ? t_.Cedente.CodigoCedente
            : Conta().CodigoAgencia + u'/' + t_.Cedente.CodigoCedente;
    if (t_.NossoNumero.isEmpty() || FloatFromText(t_.NossoNumero) == 0)
        throw SlipError(
            QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(t_.NossoNumero));
    ComputeTexts();
    BuildInstructions();

    bankName_ = Conta().Banco.Nome();
    boleto_.title = layout_ == Layout::SemRegistro
                        ? QStringLiteral("Cobrança - %1 - %2 - Sacado: %3")
                              .arg(t_.NumeroDocumento, bankName_, t_.Sacado.Nome)
                        : QStringLiteral(" Cobrança - %1  %2 - Sacado: %3")
                              .arg(t_.NumeroDocumento, bankName_, t_.Sacado.Nome);

    boleto_.band(b::kEntrega).enabled = t_.ImprimeComprovanteEntrega != aNao;
    if (t_.ImprimeComprovanteEntrega != aNao)
        FillDelivery();
    FillSlipBand(0);
    boleto_.band(b::kFicha).enabled = t_.ImprimeFichaRegistro != tNao;
    if (t_.ImprimeFichaRegistro != tNao)
        FillSlipBand(1);
    FillSlipBand(2);

    const TwzCobCodBar codigoBarra = t_.CodigoBarra();
    Set(QStringLiteral("txtLinhaDigitavel3"), codigoBarra.LinhaDigitavel());
    if (layout_ == Layout::Caixa104)
        Set(QStringLiteral("txtLinhaDigitavel4"), codigoBarra.LinhaDigitavel());
    boleto_.barCode().pattern = codigoBarra.MontarPadraoBarras();
}

void SlipFiller::ComputeTexts() {
    // Unregistered slips of bank 399 never show the check digit on their own layout.
    const bool digit =
        Conta().ImprimirDigitoBoleto == 1 && !(layout_ == Layout::SemRegistro && Unregistered399());
    texts_.NossoNumero =
        digit ? t_.NossoNumero + u'-' + t_.CalcularDigitoNossoNumero() : t_.NossoNumero;
    texts_.Carteira = t_.Carteira;
    cip_ = Conta().CIP;
    // A bank without a rule class or without FormatarBoleto leaves the texts as they are.
    if (const BankFactory factory = FindBankClass(QStringLiteral("TwzBanco") + code_)) {
        const std::unique_ptr<BankRule> rule = factory();
        if (rule->Publishes(BankOperation::FormatarBoleto))
            rule->FormatarBoleto(t_, texts_);
    }
}

void SlipFiller::BuildInstructions() {
    const bool instructionsFirst = layout_ == Layout::Generico && code_ == u"329";
    if (instructionsFirst)
        instructions_ << t_.Instrucoes;
    if (t_.GeraObsevacaoPadraoVariaveis == 1) {
        const QString amountPattern = QStringLiteral("R$ #,##0.00");
        if (t_.DataProtesto != 0)
            instructions_ << QStringLiteral("Protestar em ") + DateText(t_.DataProtesto);
        if (t_.ValorAbatimento != Currency())
            instructions_ << QStringLiteral("Conceder abatimento de %1 para pagamento até %2")
                                 .arg(AmountText(t_.ValorAbatimento, amountPattern),
                                      DateText(t_.DataAbatimento != 0 ? t_.DataAbatimento
                                                                      : t_.DataVencimento));
        if (t_.ValorDesconto != Currency()) {
            QString line = QStringLiteral("Conceder desconto de ") +
                           AmountText(t_.ValorDesconto, amountPattern);
            if (t_.DataDesconto != 0)
                line += QStringLiteral(" para pagamento até ") + DateText(t_.DataDesconto);
            instructions_ << line;
        }
        if (t_.ValorMoraJuros != Currency()) {
            QString line =
                QStringLiteral("Cobrar juros de ") + AmountText(t_.ValorMoraJuros, amountPattern);
            line += t_.DataMoraJuros != 0
                        ? QStringLiteral(" por dia de atraso para pagamento a partir de ") +
                              DateText(t_.DataMoraJuros)
                        : QStringLiteral(" por dia de atraso");
            instructions_ << line;
        }
    }
    if (!instructionsFirst)
        instructions_ << t_.Instrucoes;
    if (Conta().BancoCorrespondente == u"320" && layout_ != Layout::Banestes021) {
        const TwzCedente& c = t_.Cedente;
        const TwzEndereco& e = c.Endereco;
        if (layout_ != Layout::SemRegistro)
            instructions_ << QStringLiteral(
                                 "Titulo cedido fiduciariamente, não pagar diretamente a ") +
                                 c.RazaoSocial;
        instructions_ << c.RazaoSocial + QStringLiteral(" CNPJ: ") + c.NumeroCPFCGC;
        instructions_ << e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral(" - ") + e.CEP +
                             u' ' + e.Bairro + u' ' + e.Cidade + u' ' + e.Estado;
    }
}

void SlipFiller::BankArea(const QString& bandName, const QString& nameLabel,
                          const QString& codeLabel, const QString& placeCaption, bool delivery) {
    // A. The bank's name; B. its logo.
    if (layout_ != Layout::Banestes021) {
        report::Label& name = L(nameLabel);
        name.caption = bankName_;
        std::vector<report::Image*> logos;
        for (const TBoleto::Logo& logo : boleto_.logos(bandName))
            logos.push_back(&boleto_.image(logo.image));
        std::vector<QImage> pictures;
        for (report::Image* logo : logos) {
            pictures.push_back(logo->picture);
            logo->picture = QImage();
        }
        report::Image* shown = nullptr;
        for (std::size_t i = 0; i < logos.size(); ++i)
            if (boleto_.logos(bandName)[i].bank == code_) {
                shown = logos[i];
                shown->picture = pictures[i];
            }
        switch (layout_) {
            case Layout::Caixa104:
                if (!delivery)
                    name.font.pointSize = 15;
                if (code_ == u"104")
                    name.caption.clear();
                else
                    name.font.pointSize = 10;
                break;
            case Layout::SemRegistro:
                if (code_ == u"033")
                    name.font.pointSize = 15;
                else if (code_ == u"004")
                    name.font.pointSize = 8;
                else if (code_ == u"748")
                    name.font = report::Font{QStringLiteral("Arial"), 10, true};
                else if (code_ != u"399" && code_ != u"356")
                    name.font.pointSize = 10;
                break;
            default: {
                const LogoRule& rule = LogoRuleOf(code_);
                if (rule.emptiesName && shown != nullptr)
                    name.caption.clear();
                if (const double size = delivery ? rule.deliverySize : rule.slipSize; size > 0)
                    name.font.pointSize = size;
                const bool front = rule.front == LogoRule::kFront ||
                                   (rule.front == LogoRule::kFrontOnDelivery && delivery);
                if (shown != nullptr && front)
                    boleto_.bandOf(*shown).bringToFront(*shown);
            }
        }
    }

    // C. The payment-place caption.
    QString caption;
    if (layout_ == Layout::Caixa104) {
        caption = QStringLiteral("Local de Pagamento");
    } else if (layout_ != Layout::Banestes021) {
        const QString& corr = Conta().BancoCorrespondente;
        if (code_ == u"341")
            caption = QStringLiteral(
                "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
        else if (code_ == u"399")
            caption =
                QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
        else if (code_ == u"409")
            caption =
                QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
        else if (code_ == u"001" || code_ == u"329" ||
                 (code_ == u"237" && (corr == u"229" || corr == u"707")))
            caption = QStringLiteral("Local de Pagamento");
        else
            caption = QStringLiteral(
                          "Local de Pagamento (Pagável preferencialmente em qualquer Agência ") +
                      L(nameLabel).caption + u')';
    }
    if (!caption.isEmpty())
        Set(placeCaption, caption);

    // D. The bank-code caption.
    QString bankCode = code_ + u'-' + Conta().Banco.Digito();
    if (layout_ == Layout::Generico || layout_ == Layout::SemRegistro) {
        const QString& corr = Conta().BancoCorrespondente;
        if (code_ == u"237" && corr == u"229")
            bankCode = QStringLiteral("237-2");
        else if (code_ == u"094")
            bankCode = QStringLiteral("094-1");
        else if (code_ == u"237" && corr == u"707")
            bankCode = QStringLiteral("237-4");
        else if (code_ == u"748")
            bankCode = QStringLiteral("748-X");
        else if (code_ == u"329")
            bankCode = QStringLiteral("329-8");
    }
    Set(codeLabel, bankCode);
}

QString SlipFiller::LocalPagamentoText() const {
    if (code_ == u"409" && layout_ != Layout::Caixa104 && layout_ != Layout::Banestes021)
        return t_.LocalPagamento;
    return t_.LocalPagamento.toUpper();
}

QString SlipFiller::NomeCedente(int band) const {
    const TwzCedente& c = t_.Cedente;
    const QString& corr = Conta().BancoCorrespondente;
    const QString nome = c.Nome.toUpper();
    if (layout_ == Layout::Banestes021 && band != 1)
        return nome;
    if (corr == u"707")
        return nome + QStringLiteral(" / BANCO DAYCOVAL S.A");
    const bool withNumber =
        layout_ == Layout::SemRegistro ? band >= 0 : band >= 0 && corr == u"637";
    if (withNumber && !c.NumeroCPFCGC.isEmpty())
        return nome + QStringLiteral("      CNPJ: ") + c.NumeroCPFCGC;
    return nome;
}

void SlipFiller::FillDelivery() {
    BankArea(b::kEntrega, QStringLiteral("txtNomeBancoEntrega"),
             QStringLiteral("txtCodigoBancoEntrega"), QStringLiteral("lblLocalPagamentoEntrega"),
             true);
    report::Label& place = L(QStringLiteral("txtLocalPagamentoEntrega"));
    if (layout_ == Layout::Generico)
        place.font.pointSize = code_ == u"001" ? 7 : 8;
    else if (layout_ == Layout::Banestes021)
        place.font.pointSize = 8;
    place.caption = LocalPagamentoText();
    Set(QStringLiteral("txtDataVencimentoEntrega"), SlipDate(t_.DataVencimento));
    Set(QStringLiteral("txtNomeCedenteEntrega"), NomeCedente(-1));
    Set(QStringLiteral("txtAgenciaCodigoCedenteEntrega"), texts_.AgenciaCodigoCedente);
    Set(QStringLiteral("txtNumeroDocumentoEntrega"), t_.NumeroDocumento);
    Set(QStringLiteral("txtDataProcessamentoEntrega"), DateText(Now()));
    Set(QStringLiteral("txtNossoNumeroEntrega"), texts_.NossoNumero);
    Set(QStringLiteral("txtEspecieMoedaEntrega"),
        code_ == u"399" && layout_ != Layout::Caixa104 && layout_ != Layout::Banestes021
            ? QStringLiteral("REAL")
            : QStringLiteral("R$"));
    Set(QStringLiteral("txtValorDocumentoEntrega"), AmountText(t_.ValorDocumento, kAmount));
    Set(QStringLiteral("txtSacadoNomeEntrega"), t_.Sacado.Nome.toUpper());
}

void SlipFiller::AddressBlock(int band) {
    if (layout_ == Layout::SemRegistro) {
        if (band == 0) {
            Set(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), t_.Cedente.Endereco.Rua);
            Set(QStringLiteral("txtCedenteCEPEstado"), t_.Cedente.Endereco.Complemento);
        }
        return;
    }
    // Name top, address top, name left, caption top; with and without an address.
    static const double kPlaces[3][2][4] = {{{61, 74, 48, 63}, {71, 74, 8, 61}},
                                            {{59, 72, 48, 61}, {68, 72, 8, 59}},
                                            {{63, 76, 48, 65}, {72, 76, 8, 61}}};
    const bool present =
        !t_.Cedente.EnderecoCedente.isEmpty() && !(layout_ == Layout::Banestes021 && band == 2);
    report::Label& address = L(N("txtEnderecoCedente", band));
    report::Label& name = L(N("txtNomeCedente", band));
    report::Label& caption = L(N("lblNomeCedente", band));
    if (present) {
        address.caption = t_.Cedente.EnderecoCedente;
        address.visible = true;
    } else {
        address.caption.clear();
        address.visible = false;
        boleto_.bandOf(address).sendToBack(address);
    }
    const double* place = kPlaces[band][present ? 0 : 1];
    const auto at = [](double pixels) { return pixels * 25.4 / 96.0; };
    name.rect.moveTop(at(place[0]));
    address.rect.moveTop(at(place[1]));
    name.rect.moveLeft(at(place[2]));
    caption.rect.moveTop(at(place[3]));
}

void SlipFiller::TypeableLineBlock() {
    report::Label& line = L(QStringLiteral("txtLinhaDigitavel"));
    report::Label& receipt = L(QStringLiteral("lblReciboSacado"));
    report::Label& payer = L(QStringLiteral("lblReciboPagador"));
    report::Band& band = boleto_.band(b::kRecibo);
    if (t_.Cedente.LinhaDigitavelRecibPagador == u"1") {
        line.caption = t_.CodigoBarra().LinhaDigitavel();
        receipt.visible = false;
        band.sendToBack(receipt);
        band.bringToFront(line);
        line.visible = true;
        payer.visible = true;
        payer.caption = QStringLiteral("Recibo Pagador");
    } else {
        line.caption.clear();
        receipt.visible = true;
        band.bringToFront(receipt);
        band.sendToBack(line);
        line.visible = false;
        payer.visible = false;
        payer.caption.clear();
    }
}

void SlipFiller::CarteiraAndValues(int band) {
    if (layout_ == Layout::Generico && Unregistered341()) {
        for (const char* name : {"txtCarteira", "txtValorDescontoAbatimento", "txtValorCobrado",
                                 "txtValorMoraMultaB", "lblOutrasDeducoes", "lblOutrosAcrescimos"})
            Set(N(name, band), QString());
        return;
    }
    const bool rcr = (layout_ == Layout::Generico || layout_ == Layout::SemRegistro) &&
                     code_ == u"033" && texts_.Carteira == u"101";
    Set(N("txtCarteira", band), rcr ? QStringLiteral("RCR") : texts_.Carteira);
    Set(N("txtValorDescontoAbatimento", band), PositiveAmount(t_.DescontoAbatimento));
    Set(N("txtValorCobrado", band), PositiveAmount(t_.ValorCobrado));
    Set(N("txtValorMoraMultaB", band), PositiveAmount(t_.ValorOutrosCreditos));
}

void SlipFiller::FillSlipBand(int band) {
    static const QString kBands[3] = {b::kRecibo, b::kFicha, b::kCompensacao};
    BankArea(kBands[band], N("txtNomeBanco", band), N("txtCodigoBanco", band),
             N("lblLocalPagamento", band), false);
    const bool generic = layout_ == Layout::Generico;
    const bool ownKind = layout_ == Layout::Caixa104 || layout_ == Layout::Banestes021;

    report::Label& place = L(N("txtLocalPagamento", band));
    if (generic)
        place.font.pointSize = code_ == u"001" ? 7 : 8;
    else if (layout_ == Layout::Banestes021)
        place.font.pointSize = 8;
    place.caption = LocalPagamentoText();
    Set(N("txtDataVencimento", band), SlipDate(t_.DataVencimento));
    if (layout_ == Layout::SemRegistro)
        Set(N("txtParcela", band), t_.Parcela);
    Set(N("txtNomeCedente", band), NomeCedente(band));
    AddressBlock(band);
    Set(N("txtAgenciaCodigoCedente", band), texts_.AgenciaCodigoCedente);
    if (band == 0 && (generic || layout_ == Layout::Banestes021))
        TypeableLineBlock();

    QString instructionsCaption;
    const bool guarantor = Conta().BoletoResponsabilidade == u"S";
    if (layout_ == Layout::Caixa104)
        instructionsCaption =
            !guarantor ? QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)")
            : band == 1
                ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)");
    else
        instructionsCaption = QStringLiteral(
                                  "Instruções (Todas as informações deste bloqueto são de "
                                  "exclusiva responsabilidade do %1.)")
                                  .arg(guarantor ? QStringLiteral("Sacador/Avalista")
                                                 : QStringLiteral("beneficiário"));
    Set(N("lblInstrucoes", band), instructionsCaption);

    Set(N("txtDataDocumento", band), SlipDate(t_.DataDocumento));
    Set(N("txtNumeroDocumento", band), t_.NumeroDocumento);
    if (generic || layout_ == Layout::Banestes021)
        Set(band == 1 ? QStringLiteral("txtCip2") : N("txtCIP", band), cip_);
    const bool blanked = layout_ == Layout::SemRegistro && Unregistered399();
    Set(N("txtEspecieDocumento", band), blanked                       ? QString()
                                        : !ownKind && code_ == u"399" ? QStringLiteral("PD")
                                                                      : texts_.EspecieDocumento);
    Set(N("txtAceite", band), blanked                       ? QString()
                              : t_.AceiteDocumento == adSim ? QStringLiteral("S")
                                                            : QStringLiteral("N"));
    Set(N("txtDataProcessamento", band), blanked ? QString() : DateText(Now()));
    Set(N("txtNossoNumero", band), texts_.NossoNumero);
    Set(N("txtUsoBanco", band), texts_.UsoBanco);
    Set(N("txtEspecieMoeda", band),
        !ownKind && code_ == u"399" ? QStringLiteral("REAL") : QStringLiteral("R$"));
    Set(N("txtQuantidadeMoeda", band), QString());
    Set(N("txtValorMoeda", band), QString());
    Set(N("txtValorDocumento", band), AmountText(t_.ValorDocumento, kAmount));
    boleto_.memo(N("txtInstrucoes", band)).lines = instructions_;
    CarteiraAndValues(band);
    if (layout_ == Layout::Banestes021)
        Set(QStringLiteral("txtChaveASBACE%1").arg(band + 1),
            QStringLiteral("CHAVE ASBACE: ") + t_.ChaveASBACE);
    Set(N("txtValorDescontoAbatimentoB", band), QString());
    Set(N("txtValorMoraMulta", band), QString());

    const TwzPessoa& sacado = t_.Sacado;
    Set(N("txtSacadoNome", band), sacado.Nome.toUpper());
    Set(N("txtSacadoCPFCGC", band),
        sacado.TipoInscricao == tiPessoaFisica
            ? QStringLiteral("CPF: ") + AplicarMascara(kMascaraCPF, sacado.NumeroCPFCGC)
        : sacado.TipoInscricao == tiPessoaJuridica
            ? QStringLiteral("CNPJ: ") + AplicarMascara(kMascaraCNPJ, sacado.NumeroCPFCGC)
            : sacado.NumeroCPFCGC);
    const TwzEndereco& e = sacado.Endereco;
    Set(N("txtSacadoRuaNumeroComplemento", band),
        (e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral("   ") + e.Complemento)
            .toUpper());
    Set(N("txtSacadoCEPBairroCidadeEstado", band),
        (AplicarMascara(kMascaraCEP, e.CEP) + QStringLiteral("    ") + e.Bairro +
         QStringLiteral("    ") + e.Cidade + QStringLiteral("    ") + e.Estado)
            .toUpper());
    Set(N("txtCodigoBaixa", band), !ownKind && Unregistered399() ? QString() : texts_.NossoNumero);

    if (band == 1)
        return;
    const TwzPessoa& avalista = t_.SacadoAvalista;
    const bool none = avalista.Nome.isEmpty();
    Set(N("lblSacadoAvalista", band), none ? QString() : L(N("lblSacadoAvalista", band)).caption);
    Set(N("txtSacadoAvalistaNome", band), none ? QString() : avalista.Nome.toUpper());
    Set(N("txtSacadoAvalistaCPFCGC", band),
        none ? QString()
             : QStringLiteral("CNPJ: ") + AplicarMascara(kMascaraCNPJ, avalista.NumeroCPFCGC));
}

}  // namespace

void TwzTitulo::PreencherBoleto(TBoleto& ABoleto) {
    SlipFiller(*this, ABoleto, Layout::Generico).Fill();
}

void TwzTitulo::PreencherBoleto104(TBoleto104& ABoleto) {
    SlipFiller(*this, ABoleto, Layout::Caixa104).Fill();
}

void TwzTitulo::PreencherBoleto021(TBoleto021& ABoleto) {
    SlipFiller(*this, ABoleto, Layout::Banestes021).Fill();
}

void TwzTitulo::PreencherBoletoSemRegistro(TBoletoSemRegistro& ABoleto) {
    SlipFiller(*this, ABoleto, Layout::SemRegistro).Fill();
}
