// Reading a typed text document back in tests: a page as its grid of characters.
#pragma once

#include <QStringList>

#include "platform/textprint/text_document.h"

namespace textprint {

// The page as lines of exactly `columns` characters: each character of an item takes one cell
// from the item's first cell on, whatever its pitch (so a compressed item takes more cells than
// it takes paper); later items overwrite earlier ones.
inline QStringList pageGrid(const TextDocument& document, int page) {
    QStringList rows(document.lines(), QString(document.columns(), u' '));
    for (const TextItem& item : document.pages().at(static_cast<std::size_t>(page)).items) {
        const int length = static_cast<int>(item.text.size());
        const int firstCell = item.align == Align::Left ? item.column : item.column - length + 1;
        QString& row = rows[item.line - 1];
        for (int i = 0; i < length; ++i) {
            const int cell = firstCell + i;
            if (cell >= 1 && cell <= document.columns())
                row[cell - 1] = item.text[i];
        }
    }
    return rows;
}

}  // namespace textprint
