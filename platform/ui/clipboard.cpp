// Clipboard seam over the system clipboard.
#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ui {
namespace {

ClipboardBackend& backend() {
    static ClipboardBackend current;
    return current;
}

}  // namespace

void setClipboardBackend(ClipboardBackend newBackend) {
    backend() = std::move(newBackend);
}

void setClipboardText(const QString& text) {
    if (backend().setText)
        backend().setText(text);
    else
        QGuiApplication::clipboard()->setText(text);
}

}  // namespace ui
