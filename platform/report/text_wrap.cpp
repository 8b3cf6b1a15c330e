// Greedy word wrapping on measured widths.
#include "platform/report/text_wrap.h"

#include <QStringList>

namespace report {

namespace {

// Appends the pieces of a word too wide for a line.
QString breakLongWord(const Font& font, QString word, double width,
                      std::vector<WrappedLine>& lines) {
    while (word.size() > 1 && textWidth(font, word) > width) {
        int fit = 1;
        while (fit < word.size() && textWidth(font, word.left(fit + 1)) <= width)
            ++fit;
        lines.push_back({word.left(fit), false});
        word = word.mid(fit);
    }
    return word;
}

}  // namespace

std::vector<WrappedLine> wrapText(const Font& font, const QString& text, double width) {
    std::vector<WrappedLine> lines;
    QString normalized = text;
    normalized.remove(u'\r');
    for (const QString& paragraph : normalized.split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (textWidth(font, candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines.push_back({line, false});
            line = breakLongWord(font, word, width, lines);
        }
        lines.push_back({line, true});
    }
    return lines;
}

}  // namespace report
