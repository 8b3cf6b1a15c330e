// Word wrapping of report texts to a width in millimetres.
#pragma once

#include <QString>
#include <vector>

#include "platform/report/font.h"

namespace report {

struct WrappedLine {
    QString text;
    bool endsParagraph = false;
};

// Breaks at blanks; a word wider than the width is broken between characters. Line breaks of the
// text end paragraphs.
std::vector<WrappedLine> wrapText(const Font& font, const QString& text, double width);

}  // namespace report
