// A text-printer document drawn as report pages, every character at its exact pitch and every
// line at 1/6 inch, in Liberation Mono (metric-compatible with Courier New), so that the PDF,
// image, printer and viewer outputs of the report layer serve text forms too. The paper is the
// form's grid with a margin around it.
#pragma once

#include "platform/report/report.h"
#include "platform/textprint/text_document.h"

namespace textprint {

inline constexpr double kDefaultMarginMm = 5;

report::PreparedReport toReportPages(const TextDocument& document, const QString& title,
                                     double marginMm = kDefaultMarginMm);

// The point size of Liberation Mono whose advance is one character of that pitch.
double pointSizeFor(Pitch pitch);

}  // namespace textprint
