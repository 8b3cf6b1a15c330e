// TF_Relatorio_Default5: the base banded report of the framework. A4 portrait with 10 mm
// margins; a page header with the company logo, the title and a rule; a page footer with the
// company text, the issue date and time and the page number. Positions are report pixels (96 per
// inch) on a band 718 wide. The logo is fetched once per report object, before the report prints
// and before each page header prints; without one the report prints without a logo.
#pragma once

#include <QImage>
#include <functional>

#include "platform/report/report.h"

class TF_Relatorio_Default5 {
  public:
    TF_Relatorio_Default5();
    virtual ~TF_Relatorio_Default5() = default;
    TF_Relatorio_Default5(const TF_Relatorio_Default5&) = delete;
    TF_Relatorio_Default5& operator=(const TF_Relatorio_Default5&) = delete;

    report::Report QuickRep1;
    report::Band* QRBand2;  // page header
    report::Image* QRImage1;
    report::Label* QRLabel1;  // the title
    report::Shape* QRShape2;
    report::Band* QRBand4;  // page footer
    report::Shape* ShapeRodape;
    report::Label* QRLabel4;
    report::Label* QRLabel5;
    report::SystemData* QRSysData1;
    report::Label* QRLabel6;
    report::SystemData* QRSysData2;
    int QRImage1Tag = 0;

    // The company logo, from the registered source at creation; failures leave it empty.
    std::function<QImage()> logotipoEmpresa;

    void CarregaLogotipo();
    report::PreparedReport Prepare() { return QuickRep1.prepare(); }
    // Shows the report in the preview window; returns when it is closed.
    void Preview();
};

// Where new reports read the company logo: the session's LogotipoEmpresa, registered by the
// session when it is linked in.
void setCompanyLogoSource(std::function<QImage()> source);

// Report pixels (96 per inch) in millimetres.
QRectF reportPixels(double left, double top, double width, double height);
