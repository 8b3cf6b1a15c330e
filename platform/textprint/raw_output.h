// A text-printer document as the bytes an Epson-compatible dot-matrix printer takes (ESC/P):
// 1/6-inch line spacing, the page length in lines, the default pitch, each item placed at its
// absolute position in 1/60 inch, pitch and bold switched around it, a form feed after each page.
// Characters outside Latin-1 go out as "?".
#pragma once

#include <QByteArray>

#include "platform/textprint/text_document.h"

namespace textprint {

QByteArray rawPrinterData(const TextDocument& document);

}  // namespace textprint
