// Plain text put on the clipboard, through a seam tests can replace.
#pragma once

#include <QString>
#include <functional>

namespace ui {

struct ClipboardBackend {
    std::function<void(const QString&)> setText;
};

// An empty backend puts the system clipboard back.
void setClipboardBackend(ClipboardBackend backend);

void setClipboardText(const QString& text);

}  // namespace ui
