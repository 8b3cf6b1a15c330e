// Conversions between the layer's line lists and Qt text lists.
#include "forms/sql_lines.h"

QStringList sqlLines(const db::TStrings& sql) {
    QStringList lines;
    for (const std::string& line : sql.lines()) {
        lines << QString::fromStdString(line);
    }
    return lines;
}

void setSqlLines(db::TStrings& sql, const QStringList& lines) {
    db::TStrings replacement;
    for (const QString& line : lines) {
        replacement.Add(line.toStdString());
    }
    sql.Assign(replacement);
}
