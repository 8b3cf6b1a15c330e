// The base banded report.
#include "forms/u_relatorio_default5.h"

#include "platform/report/preview_window.h"
#include "platform/report/units.h"

using report::pixelsToMm;

// Each value is converted on its own, so the positions below, written in report pixels, come out
// as a rectangle in millimetres.
QRectF reportPixels(double left, double top, double width, double height) {
    return QRectF(pixelsToMm(left), pixelsToMm(top), pixelsToMm(width), pixelsToMm(height));
}

namespace {

constexpr double kBandWidth = 718;
constexpr double kTextHeight = 17;

std::function<QImage()>& companyLogoSource() {
    // One source lives in a function-local static, shared by every report and empty until
    // setCompanyLogoSource sets it.
    static std::function<QImage()> source;
    return source;
}

}  // namespace

void setCompanyLogoSource(std::function<QImage()> source) {
    // Reports already built keep the source they copied in their constructor. Only later reports
    // see the new one.
    companyLogoSource() = std::move(source);
}

TF_Relatorio_Default5::TF_Relatorio_Default5()
    : QuickRep1(QStringLiteral("Visualização")), logotipoEmpresa(companyLogoSource()) {
    QuickRep1.page.paper = report::paper::kA4;
    QuickRep1.page.margins = {10, 10, 10, 10};
    // Both the report and the page header call CarregaLogotipo before printing. QRImage1Tag makes
    // only the first call with a visible image fetch the logo.
    QuickRep1.beforePrint = [this](report::Report&) { CarregaLogotipo(); };

    QRBand2 = &QuickRep1.body().addBand(report::BandKind::PageHeader, "QRBand2", pixelsToMm(56));
    QRBand2->beforePrint = [this](report::Band&, bool&) { CarregaLogotipo(); };
    QRImage1 = &QRBand2->add<report::Image>("QRImage1", reportPixels(4, 2, 145, 47));
    const QString title = QStringLiteral("Título do Relatório");
    QRLabel1 = &QRBand2->add<report::Label>("QRLabel1", QRectF(), title);
    QRLabel1->align = report::Align::Right;
    QRLabel1->autoSize = true;
    // The rectangle is set after the label exists because its width is measured with the label's
    // own font. The label starts at x 561 and is aligned right.
    QRLabel1->rect = QRectF(pixelsToMm(561), pixelsToMm(26),
                            report::textWidth(QRLabel1->font, title), pixelsToMm(kTextHeight));
    QRShape2 = &QRBand2->add<report::Shape>("QRShape2", reportPixels(0, 48, kBandWidth, 2),
                                            report::ShapeKind::HorizontalLine);

    QRBand4 = &QuickRep1.body().addBand(report::BandKind::PageFooter, "QRBand4", pixelsToMm(33));
    ShapeRodape = &QRBand4->add<report::Shape>("ShapeRodape", reportPixels(0, 3, kBandWidth, 2),
                                               report::ShapeKind::HorizontalLine);
    const double top = 12;
    QRLabel4 = &QRBand4->add<report::Label>("QRLabel4", reportPixels(0, top, 300, kTextHeight),
                                            QStringLiteral(" ZELNA - Sistemas Corporativos"));
    QRLabel5 = &QRBand4->add<report::Label>("QRLabel5", reportPixels(388, top, 56, kTextHeight),
                                            QStringLiteral("Emissão:"));
    QRSysData1 = &QRBand4->add<report::SystemData>(
        "QRSysData1", reportPixels(446, top, 170, kTextHeight), report::SystemDataKind::DateTime);
    QRLabel6 = &QRBand4->add<report::Label>("QRLabel6", reportPixels(624, top, 46, kTextHeight),
                                            QStringLiteral("Página:"));
    // The footer row runs across the band: the date fills 446 to 616, and the page number fills
    // 672 to 718, ending at the band's right edge.
    QRSysData2 = &QRBand4->add<report::SystemData>(
        "QRSysData2", reportPixels(672, top, 46, kTextHeight), report::SystemDataKind::PageNumber);
    QRSysData2->align = report::Align::Right;
}

void TF_Relatorio_Default5::CarregaLogotipo() {
    // A hidden image leaves the tag at 0, so the logo can still load on a later call once the
    // image is visible.
    if (!QRImage1->visible || QRImage1Tag != 0)
        return;
    // The tag is set before the attempt, so a failed fetch is not retried and the report prints
    // without a logo.
    QRImage1Tag = 1;
    try {
        // An empty source gives an empty image. Only std::exception is caught here; any other
        // exception propagates.
        QRImage1->picture = logotipoEmpresa ? logotipoEmpresa() : QImage();
    } catch (const std::exception&) {
        QRImage1->picture = QImage();
    }
}

void TF_Relatorio_Default5::Preview() {
    report::preview(Prepare(), QuickRep1.title);
}
