// The clipboard as plain text, through a seam tests can replace.
#pragma once

#include <QString>
#include <functional>

namespace ui {

struct ClipboardBackend {
    std::function<void(const QString&)> setText;
    std::function<QString()> text;
};

// An empty backend (both members empty) puts the system clipboard back.
void setClipboardBackend(ClipboardBackend backend);

void setClipboardText(const QString& text);
QString clipboardText();

}  // namespace ui
