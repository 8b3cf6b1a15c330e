// Drawing text-printer pages as report pages.
#include "platform/textprint/text_pages.h"

#include "platform/report/units.h"

namespace textprint {

namespace {

constexpr double kLinesPerInch = 6;
// Liberation Mono advances 1229/2048 of an em per character.
constexpr double kMonoAdvance = 1229.0 / 2048.0;

}  // namespace

double pointSizeFor(Pitch pitch) {
    return 72.0 * TextDocument::characterWidth(pitch) / kMonoAdvance;
}

report::PreparedReport toReportPages(const TextDocument& document, const QString& title,
                                     double marginMm) {
    using report::inchesToMm;
    const double width =
        inchesToMm(document.columns() * TextDocument::characterWidth(document.pitch()));
    const double height = inchesToMm(document.lines() / kLinesPerInch);
    const QSizeF paper(width + 2 * marginMm, height + 2 * marginMm);
    report::PreparedReport prepared{title, {}};
    for (const TextPage& source : document.pages()) {
        report::Page page{paper, {}};
        for (const TextItem& item : source.items) {
            int first = 0;
            const QString text = document.visibleText(item, &first);
            if (text.isEmpty())
                continue;
            const Pitch pitch = document.pitchOf(item);
            const double cell = inchesToMm(TextDocument::characterWidth(pitch));
            report::Font font{QStringLiteral("Courier New"), pointSizeFor(pitch), item.bold};
            const double left = marginMm + inchesToMm(document.itemLeft(item)) + first * cell;
            const double top = marginMm + inchesToMm((item.line - 1) / kLinesPerInch);
            page.items.emplace_back(
                report::TextItem{QStringLiteral("L%1C%2").arg(item.line).arg(item.column),
                                 QRectF(left, top, cell * static_cast<double>(text.size()),
                                        inchesToMm(1 / kLinesPerInch)),
                                 text, font, report::Align::Left, cell});
        }
        prepared.pages.push_back(std::move(page));
    }
    return prepared;
}

}  // namespace textprint
