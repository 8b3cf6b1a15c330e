// Shared helpers of the printed slip tests: a complete title of each bank, the prepared pages a
// preview or print request hands to the report seams, the texts of a page by component name,
// and the poppler and zbar tools that read the written PDF files back.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "bankslip/wz_cobranca.h"
#include "platform/report/report.h"

// A title of the bank with every printed field given (beneficiary, payer, guarantor, dates,
// amounts, instructions), account data its rules accept, due 10/03/2025 for 1.234,56.
std::unique_ptr<TwzTitulo> printableTitle(const QString& bank);

// Fixes the component's clock at 14/12/2026 13:45:07 and captures what the report seams get,
// for the scope of one test.
class SlipOutputCapture {
  public:
    SlipOutputCapture();
    ~SlipOutputCapture();
    SlipOutputCapture(const SlipOutputCapture&) = delete;
    SlipOutputCapture& operator=(const SlipOutputCapture&) = delete;

    std::vector<report::PreparedReport> previewed;
    std::vector<QString> previewCaptions;
    std::vector<report::PreparedReport> printed;
    QStringList printers;  // what the printer list answers
};

// Points the system's temporary folder (TMPDIR) at a fresh folder for the scope of one test.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    QString path() const;

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray previous_;
};

// The texts of each component on a prepared page, lines joined by '\n'.
std::map<QString, QString> textsByComponent(const report::PreparedReport& report);
// True when some item of the component is on the pages.
bool drawn(const report::PreparedReport& report, const QString& component);
// The point size of the component's first text.
double pointSize(const report::PreparedReport& report, const QString& component);

// Runs a tool and returns its standard output; the test fails when it cannot run or fails.
QString runTool(const QString& program, const QStringList& arguments);
// The text of the PDF's pages, blanks squeezed.
QString pdfText(const QString& pdf);
// The bar codes zbarimg reads on one page rendered by pdftoppm at 300 dots per inch.
QString decodedBarCode(const QString& pdf, int page);
