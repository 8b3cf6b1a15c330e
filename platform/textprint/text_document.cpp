// Pages of a text-printer document and the placing of their items.
#include "platform/textprint/text_document.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace textprint {

TextDocument::TextDocument(int lines, int columns, Pitch pitch, Orientation orientation)
    : lines_(lines), columns_(columns), pitch_(pitch), orientation_(orientation) {
    if (lines < 1 || columns < 1)
        throw std::invalid_argument("textprint: a form needs at least one line and one column");
    pages_.emplace_back();
}

void TextDocument::newPage() {
    pages_.emplace_back();
}

void TextDocument::add(TextItem item) {
    if (item.line < 1 || item.line > lines_)
        throw std::out_of_range("textprint: line " + std::to_string(item.line) +
                                " is outside the form's " + std::to_string(lines_) + " lines");
    if (item.column < 1 || item.column > columns_)
        throw std::out_of_range("textprint: column " + std::to_string(item.column) +
                                " is outside the form's " + std::to_string(columns_) + " columns");
    pages_.back().items.push_back(std::move(item));
}

double TextDocument::itemLeft(const TextItem& item) const {
    const double cell = characterWidth(pitch_);
    if (item.align == Align::Left)
        return (item.column - 1) * cell;
    return item.column * cell -
           static_cast<double>(item.text.size()) * characterWidth(pitchOf(item));
}

QString TextDocument::visibleText(const TextItem& item, int* first) const {
    const double width = characterWidth(pitchOf(item));
    const double left = itemLeft(item);
    const double paper = columns_ * characterWidth(pitch_);
    int start = 0;
    while (start < item.text.size() && left + start * width < -1e-9)
        ++start;
    int end = start;
    while (end < item.text.size() && left + (end + 1) * width <= paper + 1e-9)
        ++end;
    if (first != nullptr)
        *first = start;
    return item.text.mid(start, end - start);
}

QString transliterated(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (QChar c : QString(text).normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        result.append(c.unicode() < 0x100 ? c : QChar(u'?'));
    }
    return result;
}

}  // namespace textprint
