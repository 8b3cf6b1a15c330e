// Wrapping, searching and ordering of the lookup dialogs' statements.
#include "forms/lookup_statement.h"

#include <algorithm>
#include <stdexcept>

#include "forms/sql_markers.h"

QString asciiCase(const QString& text, bool upper) {
    QString result = text;
    for (QChar& c : result) {
        if (upper && c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - 'a' + 'A');
        } else if (!upper && c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() - 'A' + 'a');
        }
    }
    return result;
}

namespace {

const QStringList kComparisons = {QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                  QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};

}  // namespace

QStringList wrapLookupStatement(const QString& sql, const QString& orderField) {
    QStringList lines{QStringLiteral("SELECT * FROM (")};
    lines << sql.split(QStringLiteral("\n"));
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
    }
    lines << QStringLiteral(")") << kWhereMarker << kOrderByMarker;
    if (!orderField.trimmed().isEmpty()) {
        lines << QStringLiteral("ORDER BY ") + quotedName(orderField.trimmed());
    }
    return lines;
}

QStringList lookupOperators() {
    return QStringList{QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                       QStringLiteral("Finalizado")} +
           kComparisons;
}

QStringList lookupOperatorsLocalize() {
    return QStringList{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                       QStringLiteral("Contendo")} +
           kComparisons;
}

QString Predicado(const QString& operador, const QString& valor) {
    const QString v = valor.trimmed();
    if (operador == u"Contendo") {
        return QStringLiteral("LIKE ") + textLiteral(u'%' + v + u'%') + u' ';
    }
    if (operador == u"Iniciado") {
        return QStringLiteral("LIKE ") + textLiteral(v + u'%') + u' ';
    }
    if (operador == u"Finalizado") {
        return QStringLiteral("LIKE ") + textLiteral(u'%' + v) + u' ';
    }
    if (!kComparisons.contains(operador)) {
        throw std::invalid_argument("unknown lookup operator: " + operador.toStdString());
    }
    return operador + u' ' + textLiteral(v) + u' ';
}

QStringList searchLookupStatement(const QStringList& sql, const QString& field,
                                  const QString& operador, const QString& valor, LookupCase mode) {
    QString column = quotedName(field);
    QString value = valor;
    if (mode == LookupCase::Upper) {
        column = QStringLiteral("Upper(") + column + u')';
        value = asciiCase(valor, true);
    } else if (mode == LookupCase::Lower) {
        column = QStringLiteral("Lower(") + column + u')';
        value = asciiCase(valor, false);
    }
    const QString condition = QStringLiteral("WHERE ") + column + u' ' + Predicado(operador, value);

    QStringList result = sql;
    const qsizetype orderBy = findMarkerLine(result, kOrderByMarker);
    const qsizetype end = orderBy >= 0 ? orderBy : result.size();
    qsizetype where = findMarkerLine(result, kWhereMarker);
    if (where >= 0 && where < end) {
        result.erase(result.begin() + where, result.begin() + end);
    } else {
        where = end;
    }
    result.insert(where, condition);
    result.insert(where, kWhereMarker);
    return result;
}

QString toggleLookupOrder(const QString& text, const QString& field) {
    QString body = text;
    if (body.endsWith(u'\n')) {
        body.chop(1);
    }
    if (body.endsWith(u'\r')) {
        body.chop(1);
    }
    const QString lower = asciiCase(body, false);
    const qsizetype where = lower.indexOf(QStringLiteral("where"));
    const qsizetype orderBy =
        lower.indexOf(QStringLiteral("order by"), std::max<qsizetype>(where, 0));
    const qsizetype headEnd = where >= 0 ? where : (orderBy >= 0 ? orderBy : body.size());

    QString result = body.left(headEnd);
    if (where >= 0) {
        const qsizetype conditionEnd = orderBy >= 0 ? orderBy : body.size();
        const qsizetype start = std::min(where + 6, conditionEnd);
        const QString condition = body.mid(start, conditionEnd - start).trimmed();
        if (!condition.isEmpty()) {
            result += QStringLiteral(" where ") + condition;
        }
    }
    const QString oldOrder = orderBy >= 0 ? body.mid(orderBy + 9) : QString();
    const QString quoted = quotedName(field);
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    const QString direction = text.contains(QStringLiteral(" order by ") + quoted + ascending)
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : ascending;
    if (oldOrder.trimmed() != quoted) {
        result += QStringLiteral(" order by ") + quoted + direction;
    }
    return result;
}
