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

// The layout variant of the four entry points at the end: generic, 104, 021 and unregistered; many
// branches below compare it with the bank code.
enum class Layout { Generico, Caixa104, Banestes021, SemRegistro };

// '!' aligns a short number right and the third field makes the padding a blank. Example:
// "12345678901" becomes "123.456.789-01"; a 10-digit "1234567890" is padded to " 1234567890" and
// becomes " 12.345.678-90".
const QString kMascaraCPF = QStringLiteral("!000\\.000\\.000\\-00;0; ");
const QString kMascaraCNPJ = QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; ");
// Without '!' a short CEP is padded on the right; "12345678" becomes "12345-678".
const QString kMascaraCEP = QStringLiteral("00000-000;0; ");
const QString kAmount = QStringLiteral("#,##0.00");

// The logo rules of the generic layout by bank: whether the name label is emptied (in a band that
// shows the bank's logo), whether the logo comes to the front (or only on the delivery receipt),
// and the name's font size on the slip bands and on the delivery receipt (0: as designed).
struct LogoRule {
    const char* bank;
    bool emptiesName;
    // kFrontOnDelivery brings the logo to the front only when fillBankArea runs for the delivery
    // receipt.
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

// The first rule whose bank code equals the given one; any other bank gets kNoLogo, which keeps
// the name and sets it to size 10 on every band.
const LogoRule& logoRuleOf(const QString& bank) {
    for (const LogoRule& rule : kLogoRules)
        if (bank == QLatin1String(rule.bank))
            return rule;
    return kNoLogo;
}

// A date of the slip; a date not given prints empty.
QString slipDate(TDateTime date) {
    // Example: 0 prints as an empty caption rather than the date of day count 0.
    return date == 0 ? QString() : dateText(date);
}

// An amount of a value box: empty unless greater than 0.
QString positiveAmount(Currency amount) {
    // Zero and negative amounts both leave the box empty.
    return amount > Currency() ? amountText(amount, kAmount) : QString();
}

// Fills one TBoleto from one title through references to both. instructions_ only grows, so each
// filler serves a single fill().
class SlipFiller {
  public:
    SlipFiller(TwzTitulo& titulo, TBoleto& boleto, Layout layout)
        : t_(titulo), boleto_(boleto), layout_(layout) {}

    void fill();

  private:
    const TwzContaBancaria& account() const { return t_.Cedente.ContaBancaria; }
    // Both tests need code_, which only fill() sets, so they are meaningful only after fill()
    // begins.
    bool unregistered399() const { return code_ == u"399" && t_.CobrancaRegistrada == 0; }
    bool unregistered341() const { return code_ == u"341" && t_.CobrancaRegistrada == 0; }

    void computeTexts();
    void buildInstructions();
    void fillDelivery();
    // Band 0 the payer's receipt, 1 the registration slip, 2 the compensation slip.
    void fillSlipBand(int band);
    void fillBankArea(const QString& bandName, const QString& nameLabel, const QString& codeLabel,
                      const QString& placeCaption, bool delivery);
    QString placeOfPaymentText() const;
    QString beneficiaryName(int band) const;
    void fillAddressBlock(int band);
    void fillTypeableLine();
    void fillPortfolioAndAmounts(int band);

    report::Label& label(const QString& name) const { return boleto_.label(name); }
    void setCaption(const QString& name, const QString& text) const { label(name).caption = text; }

    TwzTitulo& t_;
    TBoleto& boleto_;
    Layout layout_;
    QString code_;
    QString bankName_;
    // The texts the bank's rule class may rewrite in computeTexts; every band reads them
    // afterwards.
    SlipTexts texts_;
    QString cip_;
    QStringList instructions_;
};

void SlipFiller::fill() {
    // code_ comes first: AgenciaCodigoCedente, computeTexts, buildInstructions and every fill
    // method branch on it.
    code_ = account().Banco.threeDigitCode();
    // Set before computeTexts so that a bank's FormatarBoleto can still replace it. Example:
    // agency "1234", code "56789" gives "1234/56789"; bank 399 on the generic and unregistered
    // layouts shows "56789" alone.
    texts_.AgenciaCodigoCedente =
        code_ == u"399" && (layout_ == Layout::Generico || layout_ == Layout::SemRegistro)
            ? t_.Cedente.CodigoCedente
            : account().CodigoAgencia + u'/' + t_.Cedente.CodigoCedente;
    // A missing number or one reading as zero, such as "000", is refused before any label of the
    // slip is touched.
    if (t_.NossoNumero.isEmpty() || floatFromText(t_.NossoNumero) == 0)
        throw SlipError(
            QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(t_.NossoNumero));
    computeTexts();
    buildInstructions();

    bankName_ = account().Banco.Nome();
    // The two titles differ only in a leading blank and the separator before the bank's name.
    boleto_.title = layout_ == Layout::SemRegistro
                        ? QStringLiteral("Cobrança - %1 - %2 - Sacado: %3")
                              .arg(t_.NumeroDocumento, bankName_, t_.Sacado.Nome)
                        : QStringLiteral(" Cobrança - %1  %2 - Sacado: %3")
                              .arg(t_.NumeroDocumento, bankName_, t_.Sacado.Nome);

    // The delivery receipt and the registration slip are optional; bands 0 and 2 are filled every
    // time.
    boleto_.band(b::kEntrega).enabled = t_.ImprimeComprovanteEntrega != aNao;
    if (t_.ImprimeComprovanteEntrega != aNao)
        fillDelivery();
    fillSlipBand(0);
    boleto_.band(b::kFicha).enabled = t_.ImprimeFichaRegistro != tNao;
    if (t_.ImprimeFichaRegistro != tNao)
        fillSlipBand(1);
    fillSlipBand(2);

    // The bar code is computed once here; the 104 layout repeats the typeable line in a second
    // label.
    const TwzCobCodBar codigoBarra = t_.CodigoBarra();
    setCaption(QStringLiteral("txtLinhaDigitavel3"), codigoBarra.LinhaDigitavel());
    if (layout_ == Layout::Caixa104)
        setCaption(QStringLiteral("txtLinhaDigitavel4"), codigoBarra.LinhaDigitavel());
    boleto_.barCode().pattern = codigoBarra.MontarPadraoBarras();
}

void SlipFiller::computeTexts() {
    // Unregistered slips of bank 399 never show the check digit on their own layout.
    const bool digit = account().ImprimirDigitoBoleto == 1 &&
                       !(layout_ == Layout::SemRegistro && unregistered399());
    texts_.NossoNumero =
        digit ? t_.NossoNumero + u'-' + t_.CalcularDigitoNossoNumero() : t_.NossoNumero;
    texts_.Carteira = t_.Carteira;
    cip_ = account().CIP;
    // A bank without a rule class or without FormatarBoleto leaves the texts as they are.
    if (const BankFactory factory = findBankClass(QStringLiteral("TwzBanco") + code_)) {
        const std::unique_ptr<BankRule> rule = factory();
        if (rule->publishes(BankOperation::FormatarBoleto))
            rule->FormatarBoleto(t_, texts_);
    }
}

void SlipFiller::buildInstructions() {
    // On the generic layout bank 329 puts the title's own instructions before the generated lines;
    // every other case puts them after.
    const bool instructionsFirst = layout_ == Layout::Generico && code_ == u"329";
    if (instructionsFirst)
        instructions_ << t_.Instrucoes;
    // The generated lines appear only when GeraObsevacaoPadraoVariaveis is exactly 1; each one
    // only when its amount or date is given.
    if (t_.GeraObsevacaoPadraoVariaveis == 1) {
        const QString amountPattern = QStringLiteral("R$ #,##0.00");
        if (t_.DataProtesto != 0)
            instructions_ << QStringLiteral("Protestar em ") + dateText(t_.DataProtesto);
        // The rebate line falls back to the due date when DataAbatimento is 0.
        if (t_.ValorAbatimento != Currency())
            instructions_ << QStringLiteral("Conceder abatimento de %1 para pagamento até %2")
                                 .arg(amountText(t_.ValorAbatimento, amountPattern),
                                      dateText(t_.DataAbatimento != 0 ? t_.DataAbatimento
                                                                      : t_.DataVencimento));
        if (t_.ValorDesconto != Currency()) {
            QString line = QStringLiteral("Conceder desconto de ") +
                           amountText(t_.ValorDesconto, amountPattern);
            if (t_.DataDesconto != 0)
                line += QStringLiteral(" para pagamento até ") + dateText(t_.DataDesconto);
            instructions_ << line;
        }
        if (t_.ValorMoraJuros != Currency()) {
            QString line =
                QStringLiteral("Cobrar juros de ") + amountText(t_.ValorMoraJuros, amountPattern);
            // Example: interest of 0.50 from a given date reads "Cobrar juros de R$ 0,50 por dia
            // de atraso para pagamento a partir de ..." in the locale's amount format.
            line += t_.DataMoraJuros != 0
                        ? QStringLiteral(" por dia de atraso para pagamento a partir de ") +
                              dateText(t_.DataMoraJuros)
                        : QStringLiteral(" por dia de atraso");
            instructions_ << line;
        }
    }
    if (!instructionsFirst)
        instructions_ << t_.Instrucoes;
    // Correspondent bank 320 adds the beneficiary's identification and address, except on the 021
    // layout; the unregistered layout leaves out the first of the three lines.
    if (account().BancoCorrespondente == u"320" && layout_ != Layout::Banestes021) {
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

void SlipFiller::fillBankArea(const QString& bandName, const QString& nameLabel,
                              const QString& codeLabel, const QString& placeCaption,
                              bool delivery) {
    // A. The bank's name; B. its logo.
    if (layout_ != Layout::Banestes021) {
        report::Label& name = label(nameLabel);
        name.caption = bankName_;
        std::vector<report::Image*> logos;
        // Every logo of the band loses its picture, then those whose bank is code_ get it back;
        // when several match, the last one becomes shown.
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
            // For a bank other than 104 the size 10 replaces the 15 just set, so only bank 104
            // ever shows size 15, and then with the name emptied.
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
            // Only the generic layout reaches here, since 021 skips the whole section. Example:
            // bank "212" on the delivery receipt empties the name when its logo is shown, keeps
            // the designed size and brings the logo forward; on slip bands it sets size 15 and
            // leaves the logo in place.
            default: {
                const LogoRule& rule = logoRuleOf(code_);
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
    // The last branch reads the name label as section A left it, so this section must follow A.
    if (layout_ == Layout::Caixa104) {
        caption = QStringLiteral("Local de Pagamento");
    } else if (layout_ != Layout::Banestes021) {
        const QString& corr = account().BancoCorrespondente;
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
                      label(nameLabel).caption + u')';
    }
    // The 021 layout leaves the payment-place caption as designed.
    if (!caption.isEmpty())
        setCaption(placeCaption, caption);

    // D. The bank-code caption.
    QString bankCode = code_ + u'-' + account().Banco.Digito();
    if (layout_ == Layout::Generico || layout_ == Layout::SemRegistro) {
        const QString& corr = account().BancoCorrespondente;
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
    setCaption(codeLabel, bankCode);
}

QString SlipFiller::placeOfPaymentText() const {
    // Bank 409 keeps the text's own case on the generic and unregistered layouts; all other cases
    // print it in upper case.
    if (code_ == u"409" && layout_ != Layout::Caixa104 && layout_ != Layout::Banestes021)
        return t_.LocalPagamento;
    return t_.LocalPagamento.toUpper();
}

// band -1 is the delivery receipt, which never gets the CNPJ; on the 021 layout only band 1 goes
// beyond the upper-case name.
QString SlipFiller::beneficiaryName(int band) const {
    const TwzCedente& c = t_.Cedente;
    const QString& corr = account().BancoCorrespondente;
    QString nome = c.Nome.toUpper();
    if (layout_ == Layout::Banestes021 && band != 1)
        return nome;
    if (corr == u"707")
        return nome + QStringLiteral(" / BANCO DAYCOVAL S.A");
    // The unregistered layout adds the number on every slip band; the others only when the
    // correspondent is 637.
    const bool withNumber =
        layout_ == Layout::SemRegistro ? band >= 0 : band >= 0 && corr == u"637";
    if (withNumber && !c.NumeroCPFCGC.isEmpty())
        return nome + QStringLiteral("      CNPJ: ") + c.NumeroCPFCGC;
    return nome;
}

void SlipFiller::fillDelivery() {
    fillBankArea(b::kEntrega, QStringLiteral("txtNomeBancoEntrega"),
                 QStringLiteral("txtCodigoBancoEntrega"),
                 QStringLiteral("lblLocalPagamentoEntrega"), true);
    report::Label& place = label(QStringLiteral("txtLocalPagamentoEntrega"));
    // Bank 001 gets size 7 on the generic layout; the other banks there and the 021 layout get 8;
    // the remaining layouts keep the designed size.
    if (layout_ == Layout::Generico)
        place.font.pointSize = code_ == u"001" ? 7 : 8;
    else if (layout_ == Layout::Banestes021)
        place.font.pointSize = 8;
    place.caption = placeOfPaymentText();
    setCaption(QStringLiteral("txtDataVencimentoEntrega"), slipDate(t_.DataVencimento));
    setCaption(QStringLiteral("txtNomeCedenteEntrega"), beneficiaryName(-1));
    setCaption(QStringLiteral("txtAgenciaCodigoCedenteEntrega"), texts_.AgenciaCodigoCedente);
    setCaption(QStringLiteral("txtNumeroDocumentoEntrega"), t_.NumeroDocumento);
    // The processing date is the clock's time at filling, not a date of the title.
    setCaption(QStringLiteral("txtDataProcessamentoEntrega"), dateText(currentTime()));
    setCaption(QStringLiteral("txtNossoNumeroEntrega"), texts_.NossoNumero);
    setCaption(QStringLiteral("txtEspecieMoedaEntrega"),
               code_ == u"399" && layout_ != Layout::Caixa104 && layout_ != Layout::Banestes021
                   ? QStringLiteral("REAL")
                   : QStringLiteral("R$"));
    setCaption(QStringLiteral("txtValorDocumentoEntrega"), amountText(t_.ValorDocumento, kAmount));
    setCaption(QStringLiteral("txtSacadoNomeEntrega"), t_.Sacado.Nome.toUpper());
}

void SlipFiller::fillAddressBlock(int band) {
    // The unregistered layout only sets the beneficiary's street and complement on band 0 and
    // moves nothing.
    if (layout_ == Layout::SemRegistro) {
        if (band == 0) {
            setCaption(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"),
                       t_.Cedente.Endereco.Rua);
            setCaption(QStringLiteral("txtCedenteCEPEstado"), t_.Cedente.Endereco.Complemento);
        }
        return;
    }
    // Name top, address top, name left, caption top; with and without an address.
    static const double kPlaces[3][2][4] = {{{61, 74, 48, 63}, {71, 74, 8, 61}},
                                            {{59, 72, 48, 61}, {68, 72, 8, 59}},
                                            {{63, 76, 48, 65}, {72, 76, 8, 61}}};
    // With an empty EnderecoCedente, and always on band 2 of the 021 layout, the address label is
    // hidden and the name takes its place further left.
    const bool present =
        !t_.Cedente.EnderecoCedente.isEmpty() && !(layout_ == Layout::Banestes021 && band == 2);
    report::Label& address = label(b::component("txtEnderecoCedente", band));
    report::Label& name = label(b::component("txtNomeCedente", band));
    report::Label& caption = label(b::component("lblNomeCedente", band));
    if (present) {
        address.caption = t_.Cedente.EnderecoCedente;
        address.visible = true;
    } else {
        address.caption.clear();
        address.visible = false;
        boleto_.bandOf(address).sendToBack(address);
    }
    // Row band, column with or without address; band must be 0 to 2.
    const double* place = kPlaces[band][present ? 0 : 1];
    // The places are pixels at 96 per inch, turned into millimetres: 61 becomes 61 × 25.4 / 96 ≈
    // 16.14.
    const auto at = [](double pixels) { return pixels * 25.4 / 96.0; };
    name.rect.moveTop(at(place[0]));
    address.rect.moveTop(at(place[1]));
    name.rect.moveLeft(at(place[2]));
    caption.rect.moveTop(at(place[3]));
}

void SlipFiller::fillTypeableLine() {
    report::Label& line = label(QStringLiteral("txtLinhaDigitavel"));
    report::Label& receipt = label(QStringLiteral("lblReciboSacado"));
    report::Label& payer = label(QStringLiteral("lblReciboPagador"));
    report::Band& band = boleto_.band(b::kRecibo);
    // Only the exact text "1" puts the typeable line on the payer's receipt in place of the
    // receipt caption; any other value restores the receipt caption.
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

void SlipFiller::fillPortfolioAndAmounts(int band) {
    // Unregistered slips of bank 341 on the generic layout blank the portfolio and every amount
    // box, skipping the rest.
    if (layout_ == Layout::Generico && unregistered341()) {
        for (const char* name : {"txtCarteira", "txtValorDescontoAbatimento", "txtValorCobrado",
                                 "txtValorMoraMultaB", "lblOutrasDeducoes", "lblOutrosAcrescimos"})
            setCaption(b::component(name, band), QString());
        return;
    }
    // Portfolio 101 of bank 033 prints as "RCR" on the generic and unregistered layouts; the
    // amount boxes stay empty unless positive.
    const bool rcr = (layout_ == Layout::Generico || layout_ == Layout::SemRegistro) &&
                     code_ == u"033" && texts_.Carteira == u"101";
    setCaption(b::component("txtCarteira", band), rcr ? QStringLiteral("RCR") : texts_.Carteira);
    setCaption(b::component("txtValorDescontoAbatimento", band),
               positiveAmount(t_.DescontoAbatimento));
    setCaption(b::component("txtValorCobrado", band), positiveAmount(t_.ValorCobrado));
    setCaption(b::component("txtValorMoraMultaB", band), positiveAmount(t_.ValorOutrosCreditos));
}

void SlipFiller::fillSlipBand(int band) {
    // band indexes kBands, so it must be 0, 1 or 2.
    static const QString kBands[3] = {b::kRecibo, b::kFicha, b::kCompensacao};
    fillBankArea(kBands[band], b::component("txtNomeBanco", band),
                 b::component("txtCodigoBanco", band), b::component("lblLocalPagamento", band),
                 false);
    const bool generic = layout_ == Layout::Generico;
    const bool ownKind = layout_ == Layout::Caixa104 || layout_ == Layout::Banestes021;

    report::Label& place = label(b::component("txtLocalPagamento", band));
    if (generic)
        place.font.pointSize = code_ == u"001" ? 7 : 8;
    else if (layout_ == Layout::Banestes021)
        place.font.pointSize = 8;
    place.caption = placeOfPaymentText();
    setCaption(b::component("txtDataVencimento", band), slipDate(t_.DataVencimento));
    if (layout_ == Layout::SemRegistro)
        setCaption(b::component("txtParcela", band), t_.Parcela);
    setCaption(b::component("txtNomeCedente", band), beneficiaryName(band));
    fillAddressBlock(band);
    setCaption(b::component("txtAgenciaCodigoCedente", band), texts_.AgenciaCodigoCedente);
    // The typeable-line receipt exists only on the generic and 021 layouts and is filled once,
    // with band 0.
    if (band == 0 && (generic || layout_ == Layout::Banestes021))
        fillTypeableLine();

    QString instructionsCaption;
    // Only the exact text "S" makes the instructions the guarantor's responsibility.
    const bool guarantor = account().BoletoResponsabilidade == u"S";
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
    setCaption(b::component("lblInstrucoes", band), instructionsCaption);

    setCaption(b::component("txtDataDocumento", band), slipDate(t_.DataDocumento));
    setCaption(b::component("txtNumeroDocumento", band), t_.NumeroDocumento);
    // Band 1 names its CIP label "txtCip2", not the component name the other bands use.
    if (generic || layout_ == Layout::Banestes021)
        setCaption(band == 1 ? QStringLiteral("txtCip2") : b::component("txtCIP", band), cip_);
    // Unregistered slips of bank 399 on their own layout leave kind, acceptance and processing
    // date empty.
    const bool blanked = layout_ == Layout::SemRegistro && unregistered399();
    setCaption(b::component("txtEspecieDocumento", band), blanked ? QString()
                                                          : !ownKind && code_ == u"399"
                                                              ? QStringLiteral("PD")
                                                              : texts_.EspecieDocumento);
    setCaption(b::component("txtAceite", band), blanked ? QString()
                                                : t_.AceiteDocumento == adSim
                                                    ? QStringLiteral("S")
                                                    : QStringLiteral("N"));
    setCaption(b::component("txtDataProcessamento", band),
               blanked ? QString() : dateText(currentTime()));
    setCaption(b::component("txtNossoNumero", band), texts_.NossoNumero);
    setCaption(b::component("txtUsoBanco", band), texts_.UsoBanco);
    setCaption(b::component("txtEspecieMoeda", band),
               !ownKind && code_ == u"399" ? QStringLiteral("REAL") : QStringLiteral("R$"));
    setCaption(b::component("txtQuantidadeMoeda", band), QString());
    setCaption(b::component("txtValorMoeda", band), QString());
    setCaption(b::component("txtValorDocumento", band), amountText(t_.ValorDocumento, kAmount));
    // Every band gets the same instruction lines built once by buildInstructions.
    boleto_.memo(b::component("txtInstrucoes", band)).lines = instructions_;
    fillPortfolioAndAmounts(band);
    if (layout_ == Layout::Banestes021)
        setCaption(QStringLiteral("txtChaveASBACE%1").arg(band + 1),
                   QStringLiteral("CHAVE ASBACE: ") + t_.ChaveASBACE);
    setCaption(b::component("txtValorDescontoAbatimentoB", band), QString());
    setCaption(b::component("txtValorMoraMulta", band), QString());

    const TwzPessoa& sacado = t_.Sacado;
    setCaption(b::component("txtSacadoNome", band), sacado.Nome.toUpper());
    // A payer of another inscription type shows the number as given, without prefix or mask.
    setCaption(b::component("txtSacadoCPFCGC", band),
               sacado.TipoInscricao == tiPessoaFisica
                   ? QStringLiteral("CPF: ") + AplicarMascara(kMascaraCPF, sacado.NumeroCPFCGC)
               : sacado.TipoInscricao == tiPessoaJuridica
                   ? QStringLiteral("CNPJ: ") + AplicarMascara(kMascaraCNPJ, sacado.NumeroCPFCGC)
                   : sacado.NumeroCPFCGC);
    const TwzEndereco& e = sacado.Endereco;
    setCaption(b::component("txtSacadoRuaNumeroComplemento", band),
               (e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral("   ") + e.Complemento)
                   .toUpper());
    setCaption(b::component("txtSacadoCEPBairroCidadeEstado", band),
               (AplicarMascara(kMascaraCEP, e.CEP) + QStringLiteral("    ") + e.Bairro +
                QStringLiteral("    ") + e.Cidade + QStringLiteral("    ") + e.Estado)
                   .toUpper());
    // The write-off code repeats the nosso número, left empty for unregistered 399 slips on the
    // generic and unregistered layouts.
    setCaption(b::component("txtCodigoBaixa", band),
               !ownKind && unregistered399() ? QString() : texts_.NossoNumero);

    // The registration slip has no guarantor block.
    if (band == 1)
        return;
    const TwzPessoa& avalista = t_.SacadoAvalista;
    const bool none = avalista.Nome.isEmpty();
    // With a guarantor the label keeps its caption as it stands; without one it is emptied.
    setCaption(b::component("lblSacadoAvalista", band),
               none ? QString() : label(b::component("lblSacadoAvalista", band)).caption);
    setCaption(b::component("txtSacadoAvalistaNome", band),
               none ? QString() : avalista.Nome.toUpper());
    // The guarantor's number is always shown with the CNPJ prefix and mask, whatever its
    // inscription type.
    setCaption(
        b::component("txtSacadoAvalistaCPFCGC", band),
        none ? QString()
             : QStringLiteral("CNPJ: ") + AplicarMascara(kMascaraCNPJ, avalista.NumeroCPFCGC));
}

}  // namespace

void TwzTitulo::PreencherBoleto(TBoleto& ABoleto) {
    // Each entry point fills its own slip type with the matching layout branch; all four run the
    // same SlipFiller::fill.
    SlipFiller(*this, ABoleto, Layout::Generico).fill();
}

void TwzTitulo::PreencherBoleto104(TBoleto104& ABoleto) {
    SlipFiller(*this, ABoleto, Layout::Caixa104).fill();
}

void TwzTitulo::PreencherBoleto021(TBoleto021& ABoleto) {
    SlipFiller(*this, ABoleto, Layout::Banestes021).fill();
}

void TwzTitulo::PreencherBoletoSemRegistro(TBoletoSemRegistro& ABoleto) {
    SlipFiller(*this, ABoleto, Layout::SemRegistro).fill();
}
