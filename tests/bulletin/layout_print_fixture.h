// The bulletin's layout print on the demo plant: a bulletin made current in the bulletin window,
// printed through "Imprimir &Boletim" with "Imprime Layout Formulário" checked, the pages the
// report viewer prepared, and those pages written as PDF and read back with pdftotext -layout.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include "platform/report/report.h"
#include "tests/bulletin/bulletin_fixture.h"

class LayoutPrintFixture : public BulletinFixture {
  protected:
    // The bulletin of company 1 (unless told) of that day, number in the day's order and type.
    double bulletinOf(server::CivilDate day, const std::string& type = "P", int company = 1);
    // Opens the window on the bulletin's day, lists every type and makes it current.
    void makeCurrent(double bulletin);
    // Presses the button and returns the pages of the viewer it opened (none when none opened).
    report::PreparedReport print(const char* button = "B_ImprimeBoletim");
    // The pages as text, through a PDF file.
    QString pdfText(const report::PreparedReport& pages);
    // Writes the pages as a PDF file of that name in the test's folder; returns its path.
    QString writePdf(const report::PreparedReport& pages, const QString& name);

    QTemporaryDir folder;
    int viewersOpened = 0;
};
