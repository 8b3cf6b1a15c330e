// The printed slip layouts: one A4 page of four bands, top to bottom the delivery receipt, the
// payer's receipt, the registration slip and the compensation slip with the typeable line and the
// bar code. The generic layout TBoleto serves every bank but 104 and 021 and the unregistered
// slips of bank 399, which have the variants below. A layout holds fixed captions, rules,
// placeholder texts and bank logos; TwzTitulo fills it by component name and prints or renders
// it. Each request builds a fresh layout.
//
// Positions in the layout tables are report pixels (96 per inch) from the band's top-left corner:
// left, top, width, height.
#pragma once

#include <QRectF>
#include <QString>
#include <vector>

#include "platform/report/elements.h"
#include "platform/report/report.h"

namespace slip_bands {
inline const QString kEntrega = QStringLiteral("QRBandComprovanteEntrega");
inline const QString kRecibo = QStringLiteral("QRSubDetail1");
inline const QString kFicha = QStringLiteral("QRFichaRegistro");
inline const QString kCompensacao = QStringLiteral("bandDetalhe");

// A component of the three slip bands by its name on the payer's receipt (band 0); the
// registration and compensation slips (bands 1 and 2) add 2 or 3 to it.
inline QString component(const char* name, int band) {
    return QString::fromLatin1(name) + (band == 0 ? QString() : QString::number(band + 1));
}
}  // namespace slip_bands

// A box in report pixels, as the layout tables give it.
struct PixelRect {
    double left, top, width, height;
    QRectF mm() const;
};

// The vector bar code of the compensation slip: the interleaved 2 of 5 elements of a pattern
// ("0" narrow, "1" wide, bars and spaces alternating from a bar) drawn as filled bars from the
// box's left edge at the module widths the bank standard sets, the box's height high.
class BarCodeElement : public report::Element {
  public:
    using Element::Element;
    double layout(const report::LayoutContext& context, double top,
                  report::Block& out) const override;
    QString pattern;  // empty: nothing is drawn
};

class TBoleto : public report::Report {
  public:
    TBoleto();

    // The logo images of a band with the bank each one shows, in the band's drawing order.
    struct Logo {
        QString image;
        QString bank;
    };
    const std::vector<Logo>& logos(const QString& band) const;

    report::Band& band(const QString& name) const;
    // The band that holds the element.
    report::Band& bandOf(const report::Element& element) const;
    report::Label& label(const QString& name) const { return element<report::Label>(name); }
    report::Memo& memo(const QString& name) const { return element<report::Memo>(name); }
    report::Image& image(const QString& name) const { return element<report::Image>(name); }
    BarCodeElement& barCode() const { return element<BarCodeElement>("imgCodigoBarras3"); }
    bool has(const QString& name) const { return find(name) != nullptr; }

  protected:
    // Editing helpers of the variants. Labels have an opaque white background, so the drawing
    // order decides what shows where they overlap.
    report::Label& addLabel(const QString& band, const QString& name, PixelRect at,
                            double pointSize, const QString& caption,
                            report::Align align = report::Align::Left, bool bold = false);
    report::Image& addLogo(const QString& band, const QString& name, PixelRect at,
                           const QString& bank);
    void addRule(const QString& band, char prefix, bool horizontal, double at, double from,
                 double to);
    void addCutLine(const QString& band, char prefix, double top, double from, double to);
    void remove(const QString& name);
    void removeLogos(const QString& band);
    void move(const QString& name, PixelRect at);
    void moveDown(const QString& band, double fromTop, double by);

  private:
    void buildDeliveryReceipt();
    void buildSlipBands();
    std::vector<std::pair<QString, std::vector<Logo>>> logos_;
};

// Bank 104: a taller payer's receipt with the bank's service numbers, no CIP box, narrower date
// and carteira boxes and one logo.
class TBoleto104 : public TBoleto {
  public:
    TBoleto104();
};

// Bank 021: no bank-name labels, the bank's own logo and the ASBACE key under the instructions.
class TBoleto021 : public TBoleto {
  public:
    TBoleto021();
};

// Unregistered slips ("CNR"): the older vocabulary, an instalment box and the beneficiary's
// address lines on the payer's receipt.
class TBoletoSemRegistro : public TBoleto {
  public:
    TBoletoSemRegistro();
};
