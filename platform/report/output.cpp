// Drawing report pages on Qt paint devices.
#include "platform/report/output.h"

#include <QFileDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include "platform/report/units.h"
#include "platform/report/whole_file.h"
#include "platform/ui/language.h"

namespace report {

namespace {

// The width is converted from millimetres to device pixels, with a floor of one pixel. For
// example, 0.26 mm at 96 dpi is about 0.98 px, which is drawn as 1 px. A flat cap stops each line
// at its endpoints instead of reaching half a pen width past them.
QPen toQPen(const Pen& pen, double pixelsPerMm) {
    QPen result(pen.color, std::max(1.0, pen.width * pixelsPerMm), pen.style);
    result.setCapStyle(Qt::FlatCap);
    return result;
}

// Converts a rectangle from millimetres to device pixels, with k in pixels per millimetre.
QRectF scaled(const QRectF& rect, double k) {
    return QRectF(rect.x() * k, rect.y() * k, rect.width() * k, rect.height() * k);
}

// The painter's font and its metrics, changed only when the next text's font differs.
class FontState {
  public:
    explicit FontState(QPainter& painter) : painter_(painter) {}
    // The whole Font is compared, colour included. The text colour is set as the painter's pen,
    // and the metrics are rebuilt on the painter's own device, because the point size follows that
    // device's resolution.
    const QFontMetricsF& use(const Font& font) {
        if (!metrics_ || !(font == current_)) {
            current_ = font;
            const QFont qfont = toQFont(font);
            painter_.setFont(qfont);
            painter_.setPen(font.color);
            metrics_.emplace(qfont, painter_.device());
        }
        return *metrics_;
    }
    // Graphics replace the pen and brush. Forgetting the metrics makes the next use() set the font
    // and text colour again.
    void forget() { metrics_.reset(); }

  private:
    QPainter& painter_;
    Font current_;
    std::optional<QFontMetricsF> metrics_;
};

void drawText(QPainter& painter, FontState& fonts, const TextItem& item, double k) {
    const QFontMetricsF& metrics = fonts.use(item.font);
    const QRectF box = scaled(item.rect, k);
    // A TextItem is drawn from the top of its box, so the baseline lies one ascent below the top.
    const double baseline = box.top() + metrics.ascent();
    // With a fixed pitch, each character starts at left + i × pitch × k, and alignment is ignored.
    if (item.pitch > 0) {
        for (int i = 0; i < item.text.size(); ++i)
            painter.drawText(QPointF(box.left() + i * item.pitch * k, baseline),
                             item.text.mid(i, 1));
        return;
    }
    // Runs of spaces collapse, and the leftover width is shared evenly between words. For example,
    // a 100 px box with words of 30, 20 and 10 px gets two gaps of 20 px. A single word gets gap 0
    // and sits at the left.
    if (item.align == Align::Justify) {
        const QStringList words = item.text.split(u' ', Qt::SkipEmptyParts);
        double used = 0;
        for (const QString& word : words)
            used += metrics.horizontalAdvance(word);
        const double gap =
            words.size() > 1 ? (box.width() - used) / static_cast<double>(words.size() - 1) : 0;
        double x = box.left();
        for (const QString& word : words) {
            painter.drawText(QPointF(x, baseline), word);
            x += metrics.horizontalAdvance(word) + gap;
        }
        return;
    }
    const double width = metrics.horizontalAdvance(item.text);
    double x = box.left();
    if (item.align == Align::Right)
        x = box.right() - width;
    else if (item.align == Align::Center)
        x = box.left() + (box.width() - width) / 2;
    // Clipping is used only when the text overruns its box by more than half a pixel. Most texts
    // therefore skip the save/restore, and a wider text is cut at the box edges.
    const bool clipped = width > box.width() + 0.5;
    if (clipped) {
        painter.save();
        painter.setClipRect(box);
    }
    painter.drawText(QPointF(x, baseline), item.text);
    if (clipped)
        painter.restore();
}

void drawGraphic(QPainter& painter, const BoxItem& item, double k) {
    // An unoutlined box gets no pen, and an invalid fill gets no brush. Either way, only the
    // visible part is drawn.
    painter.setPen(item.outlined ? toQPen(item.pen, k) : QPen(Qt::NoPen));
    painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    const QRectF box = scaled(item.rect, k);
    switch (item.kind) {
        case BoxKind::Rectangle:
            painter.drawRect(box);
            break;
        case BoxKind::RoundedRectangle:
            painter.drawRoundedRect(box, item.radius * k, item.radius * k);
            break;
        case BoxKind::Ellipse:
            painter.drawEllipse(box);
            break;
    }
}

void drawGraphic(QPainter& painter, const CheckBoxItem& item, double k) {
    const QRectF box = scaled(item.rect, k);
    // The box is a square with the side of the rectangle's shorter edge, kept at the left and
    // centred vertically. For example, a 10 × 4 box gives a 4 × 4 square 3 units from its top.
    const double side = std::min(box.width(), box.height());
    const QRectF square(box.left(), box.top() + (box.height() - side) / 2, side, side);
    painter.setPen(toQPen(item.pen, k));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(square);
    if (!item.checked)
        return;
    // The cross is inset by a fifth of the side on every edge.
    const QRectF inner = square.adjusted(side * 0.2, side * 0.2, -side * 0.2, -side * 0.2);
    painter.drawLine(inner.topLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomLeft());
}

void drawGraphic(QPainter& painter, const LineItem& item, double k) {
    painter.setPen(toQPen(item.pen, k));
    painter.drawLine(item.from * k, item.to * k);
}

void drawGraphic(QPainter& painter, const ImageItem& item, double k) {
    // The image is scaled to fill the item's rectangle, whatever its own aspect.
    painter.drawImage(scaled(item.rect, k), item.image);
}

// Both handlers are empty until set, and an empty handler selects the system behaviour.
PrintHandler& printHandler() {
    static PrintHandler handler;
    return handler;
}

PrinterListHandler& printerListHandler() {
    static PrinterListHandler handler;
    return handler;
}

// Told in the language of the windows, as the print was asked for in one of them.
std::runtime_error noPrinterInstalled() {
    // The language is read when the error is raised, so the message follows whichever language is
    // active at that moment.
    const ui::Translations text{QStringLiteral("Nenhuma impressora está instalada."),
                                QStringLiteral("No hay ninguna impresora instalada."),
                                QStringLiteral("No printer is installed.")};
    return std::runtime_error(
        text.in(ui::LanguageDispatcher::instance().activeLanguage()).toStdString());
}

// The page size alone gives the orientation: a landscape page arrives as a size wider than it is
// tall. Zero margins keep the page's origin at the paper's corner.
void setPageOf(QPagedPaintDevice& device, const Page& page) {
    device.setPageLayout(QPageLayout(QPageSize(page.size, QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

// Every page on its own page of the device, each with its own size.
void drawPages(QPagedPaintDevice& device, const PreparedReport& report) {
    // An empty report leaves the device untouched and never begins a painter on it.
    if (report.pages.empty())
        return;
    // The first page's layout must be set before begin(), because begin() opens the first page
    // with the layout the device already has.
    setPageOf(device, report.pages.front());
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error("report: the output device cannot start");
    // Pixels per millimetre are taken from the device's logical resolution.
    const double k = device.logicalDpiX() / kMmPerInch;
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        // A later page's layout is set before newPage(), so the new page opens at that page's own
        // size.
        if (i > 0) {
            setPageOf(device, report.pages[i]);
            device.newPage();
        }
        drawPage(painter, report.pages[i], k);
    }
    painter.end();
}

void drawPdf(const PreparedReport& report, QIODevice& device) {
    // The writer draws straight onto the caller's device and does not open or close it.
    QPdfWriter writer(&device);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("ZELNA"));
    drawPages(writer, report);
}

}  // namespace

void drawPage(QPainter& painter, const Page& page, double pixelsPerMm) {
    // Saving and restoring leaves the caller's painter as it was. The FontState is made fresh for
    // each page, so the first text always sets the font.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    FontState fonts(painter);
    for (const Item& item : page.items) {
        std::visit(
            [&](const auto& drawn) {
                using T = std::decay_t<decltype(drawn)>;
                if constexpr (std::is_same_v<T, TextItem>) {
                    drawText(painter, fonts, drawn, pixelsPerMm);
                } else {
                    fonts.forget();
                    drawGraphic(painter, drawn, pixelsPerMm);
                }
            },
            item);
    }
    painter.restore();
}

void writePdf(const PreparedReport& report, const QString& path) {
    // If writing throws, replace() is never reached.
    WholeFile file(path);
    writePdf(report, file);
    file.replace();
}

void writePdf(const PreparedReport& report, WholeFile& file) {
    drawPdf(report, file.device());
}

void writePdf(const PreparedReport& report, QIODevice& device) {
    drawPdf(report, device);
    // QPdfWriter does not report a failed write; the device keeps its error.
    if (auto* file = qobject_cast<QFileDevice*>(&device);
        file != nullptr && (!file->flush() || file->error() != QFileDevice::NoError))
        throw std::runtime_error("report: cannot write the PDF: " +
                                 file->errorString().toStdString());
}

QImage pageImage(const Page& page, double dotsPerInch) {
    // Text is laid out at a high reference resolution and scaled down, so that glyph advances
    // rounded to whole pixels do not widen it past its box on a coarse image.
    constexpr double kReferenceDpi = 1200;
    // The image is sized at the requested resolution. For example, a 210 mm wide page at 96 dpi
    // gives 210 × 96 / 25.4 ≈ 793.7, rounded to 794 px.
    const double k = dotsPerInch / kMmPerInch;
    QImage image(qRound(page.size.width() * k), qRound(page.size.height() * k),
                 QImage::Format_RGB32);
    const auto setDpi = [&image](double dpi) {
        const int dotsPerMeter = qRound(dpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
    };
    // While drawing, the image claims 1200 dpi, so fonts are sized for the reference resolution.
    // The painter's scale of dotsPerInch / 1200 then shrinks everything to the image's real
    // pixels. At 96 dpi that scale is 0.08.
    setDpi(kReferenceDpi);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(dotsPerInch / kReferenceDpi, dotsPerInch / kReferenceDpi);
        drawPage(painter, page, kReferenceDpi / kMmPerInch);
    }
    // After drawing, the image reports its real resolution again.
    setDpi(dotsPerInch);
    return image;
}

void printPages(const PreparedReport& report, QPrinter& printer) {
    printer.setDocName(report.title);
    // Full-page mode puts the painter's origin at the paper's corner, matching the zero margins
    // set for each page.
    printer.setFullPage(true);
    drawPages(printer, report);
}

void setPrintHandler(PrintHandler handler) {
    printHandler() = std::move(handler);
}

void print(const PreparedReport& report) {
    // A set handler takes the place of the printer entirely, and the check for installed printers
    // is skipped.
    if (printHandler()) {
        printHandler()(report);
        return;
    }
    if (installedPrinters().isEmpty())
        throw noPrinterInstalled();
    // Without a name from the report, the QPrinter keeps its default printer.
    QPrinter printer(QPrinter::HighResolution);
    if (!report.printer.isEmpty())
        printer.setPrinterName(report.printer);
    printPages(report, printer);
}

void setPrinterListHandler(PrinterListHandler handler) {
    printerListHandler() = std::move(handler);
}

QStringList installedPrinters() {
    // A set handler's list replaces the system's list.
    if (printerListHandler())
        return printerListHandler()();
    return QPrinterInfo::availablePrinterNames();
}

}  // namespace report
