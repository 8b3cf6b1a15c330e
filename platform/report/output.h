// Report pages drawn on a painter, written as a PDF file, rendered as images or printed. The
// print command goes through a seam that tests replace; by default it prints on the system's
// default printer.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/report/report.h"

class QIODevice;
class QPrinter;

namespace report {

class WholeFile;

// Draws a page on a painter whose device has `pixelsPerMm` device pixels per millimetre, with the
// page's top-left corner at the painter's origin.
void drawPage(QPainter& painter, const Page& page, double pixelsPerMm);

// Writes every page, each at its own size, with texts as text. The file takes its name only once
// the whole document is on the disk, in the place of what has the name (a link there is replaced,
// not followed); throws FileWriteError (whole_file.h) naming the file when it cannot be written.
void writePdf(const PreparedReport& report, const QString& path);
// Writes the document into a file yet to take its name, which tells a failed write as it takes it.
void writePdf(const PreparedReport& report, WholeFile& file);
// Writes the document on a device that is open for writing; throws std::runtime_error when a
// write fails.
void writePdf(const PreparedReport& report, QIODevice& device);

// The page on a white image of that resolution.
QImage pageImage(const Page& page, double dotsPerInch);

// Prints every page on a printer that is set up already (its page layout follows each page).
void printPages(const PreparedReport& report, QPrinter& printer);

// Prints on the report's printer, or the default printer when it names none; refused when no
// printer is installed.
using PrintHandler = std::function<void(const PreparedReport&)>;
void setPrintHandler(PrintHandler handler);  // an empty handler restores the default printer
void print(const PreparedReport& report);

// The names of the installed printers, in the system's order; tests replace the list.
using PrinterListHandler = std::function<QStringList()>;
void setPrinterListHandler(PrinterListHandler handler);  // empty: the system's list
QStringList installedPrinters();

}  // namespace report
