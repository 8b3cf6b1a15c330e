// The text form's preview: the pages drawn at their pitch in the preview window, whose print
// button sends the document raw to the print queue.
#pragma once

#include <QString>

#include "platform/textprint/text_document.h"

namespace textprint {

// Shows the preview modally.
void showTextPreview(const TextDocument& document, const QString& caption, const QString& jobName);

}  // namespace textprint
