// Cutting the statement's document text into lines.
#include "bulletin/document_lines.h"

namespace bulletin {

QStringList documentLines(const QString& text, int width) {
    QString rest = text;
    for (QChar& c : rest)
        if (c.isSpace())
            c = u' ';
    rest = rest.trimmed();
    QStringList lines;
    while (rest.size() > width) {
        // The last blank within the line's reach ends it; the character after the line may be
        // one too, when the line ends right at a word's end.
        qsizetype cut = rest.lastIndexOf(u' ', width);
        if (cut <= 0)
            cut = width;
        lines << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    lines << rest;
    return lines;
}

}  // namespace bulletin
