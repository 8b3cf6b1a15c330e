// ESC/P encoding of text-printer pages.
#include "platform/textprint/raw_output.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace textprint {

namespace {

constexpr char kEsc = 0x1b;

QByteArray pitchCommand(Pitch pitch) {
    switch (pitch) {
        case Pitch::Cpi12:
            return QByteArray() + kEsc + 'M' + char(0x12);
        case Pitch::Cpi17:
            return QByteArray() + kEsc + 'P' + char(0x0f);
        case Pitch::Cpi10:
            break;
    }
    return QByteArray() + kEsc + 'P' + char(0x12);
}

QByteArray position(double inches) {
    const int units = static_cast<int>(std::lround(inches * 60));
    return QByteArray() + kEsc + '$' + char(units % 256) + char(units / 256);
}

}  // namespace

QByteArray rawPrinterData(const TextDocument& document) {
    QByteArray out;
    out += QByteArray() + kEsc + '@' + kEsc + '2' + kEsc + 'C' + char(document.lines());
    const QByteArray normal = pitchCommand(document.pitch());
    out += normal;
    for (const TextPage& page : document.pages()) {
        std::map<int, std::vector<const TextItem*>> lines;
        for (const TextItem& item : page.items)
            lines[item.line].push_back(&item);
        int current = 1;
        for (auto& [line, items] : lines) {
            for (; current < line; ++current)
                out += "\r\n";
            std::stable_sort(items.begin(), items.end(), [&](const TextItem* a, const TextItem* b) {
                return document.itemLeft(*a) < document.itemLeft(*b);
            });
            for (const TextItem* item : items) {
                int first = 0;
                const QString text = document.visibleText(*item, &first);
                if (text.isEmpty())
                    continue;
                const Pitch pitch = document.pitchOf(*item);
                out += position(document.itemLeft(*item) +
                                first * TextDocument::characterWidth(pitch));
                if (pitch != document.pitch())
                    out += pitchCommand(pitch);
                if (item->bold)
                    out += QByteArray() + kEsc + 'E';
                for (QChar c : text)
                    out += c.unicode() < 0x100 ? char(c.unicode()) : '?';
                if (item->bold)
                    out += QByteArray() + kEsc + 'F';
                if (pitch != document.pitch())
                    out += normal;
            }
        }
        out += "\r\n\f";
    }
    return out;
}

}  // namespace textprint
