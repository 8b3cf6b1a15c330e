// Marker search, quoting and the ordering rewrites of list windows, detail dialogs and lookups.
#include "forms/sql_markers.h"

const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

qsizetype findMarkerLine(const QStringList& sql, const QString& marker) {
    for (qsizetype line = sql.size() - 1; line >= 1; --line) {
        if (sql[line].contains(marker)) {
            return line;
        }
    }
    return -1;
}

QString quotedName(const QString& name) {
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QString textLiteral(const QString& text) {
    QString inner = text;
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

namespace {

QString orderByLine(const QString& field, TitleOrder order) {
    QString line = QStringLiteral("ORDER BY ") + quotedName(field);
    if (order == TitleOrder::Ascending) {
        line += QStringLiteral(" ASC");
    } else if (order == TitleOrder::Descending) {
        line += QStringLiteral(" DESC");
    }
    return line;
}

// Drops the ordering part; tells whether there was one.
bool dropOrderingPart(QStringList& sql) {
    const qsizetype marker = findMarkerLine(sql, kOrderByMarker);
    if (marker < 0) {
        return false;
    }
    sql.erase(sql.begin() + marker, sql.end());
    return true;
}

}  // namespace

QStringList orderForListWindow(const QStringList& sql, const QString& field, TitleOrder order) {
    QStringList result = sql;
    const bool hasWhereMarker = result.join(u'\n').contains(kWhereMarker);
    dropOrderingPart(result);
    if (!hasWhereMarker) {
        result << kWhereMarker;
    }
    result << kOrderByMarker << orderByLine(field, order);
    return result;
}

QStringList orderForDetailDialog(const QStringList& sql, const QString& field) {
    QStringList result = sql;
    if (!dropOrderingPart(result)) {
        result << kWhereMarker;
    }
    result << kOrderByMarker << orderByLine(field, TitleOrder::Plain);
    return result;
}

QStringList orderForLookup(const QStringList& sql, const QString& field) {
    QStringList result = sql;
    dropOrderingPart(result);
    result << kOrderByMarker << orderByLine(field, TitleOrder::Plain);
    return result;
}
