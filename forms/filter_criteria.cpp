// Criteria rows to a condition part, with every user value checked and written as a literal.
#include "forms/filter_criteria.h"

#include <algorithm>

#include "forms/module_format.h"
#include "forms/sql_markers.h"

FilterError::FilterError(Reason reason, const QString& message)
    : std::runtime_error(message.toStdString()), reason_(reason) {}

const QString kInvalidDateMessage = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
const QString kInvalidCriteriaMessage = QStringLiteral("Erro no Critério de Seleção!");

namespace {

enum class ValueShape { Single, Range, List, None };

struct Operator {
    const char* word;
    const char* sql;
    const char* prefix;  // "%" added before the value
    const char* suffix;  // "%" added after it
    ValueShape shape;
};

constexpr Operator kOperators[] = {
    {"IGUAL", "=", "", "", ValueShape::Single},
    {"DIFERENTE", "<>", "", "", ValueShape::Single},
    {"MAIOR", ">", "", "", ValueShape::Single},
    {"MAIOR IGUAL", ">=", "", "", ValueShape::Single},
    {"MENOR", "<", "", "", ValueShape::Single},
    {"MENOR IGUAL", "<=", "", "", ValueShape::Single},
    {"INICIADO", "LIKE", "", "%", ValueShape::Single},
    {"FINALIZADO", "LIKE", "%", "", ValueShape::Single},
    {"CONTENDO", "LIKE", "%", "%", ValueShape::Single},
    {"ENTRE", "BETWEEN", "", "", ValueShape::Range},
    {"DENTRO", "IN", "", "", ValueShape::List},
    {"NULO", "IS NULL", "", "", ValueShape::None},
};

const Operator& operatorOf(const QString& word) {
    for (const Operator& candidate : kOperators) {
        if (word.trimmed() == QLatin1String(candidate.word)) {
            return candidate;
        }
    }
    throw FilterError(FilterError::Reason::InvalidCriteria, kInvalidCriteriaMessage);
}

QString connectorOf(const QString& conector) {
    if (conector.trimmed() == u"E") {
        return QStringLiteral("AND");
    }
    if (conector.trimmed() == u"OU") {
        return QStringLiteral("OR");
    }
    throw FilterError(FilterError::Reason::InvalidCriteria, kInvalidCriteriaMessage);
}

const FilterField& fieldOf(const QString& campo, const std::vector<FilterField>& fields) {
    const QString name = campo.trimmed();
    for (const FilterField& field : fields) {
        if (field.name.compare(name, Qt::CaseInsensitive) == 0) {
            return field;
        }
    }
    throw FilterError(FilterError::Reason::UnknownField,
                      QStringLiteral("Field '%1' not found").arg(name));
}

QString literalOf(const QString& value, FilterFieldKind kind) {
    switch (kind) {
        case FilterFieldKind::Text:
            return textLiteral(value);
        case FilterFieldKind::DateTime: {
            const auto date = moduleDateText(value);
            if (!date) {
                throw FilterError(FilterError::Reason::InvalidDate, kInvalidDateMessage);
            }
            return QStringLiteral("TO_DATE('%1', 'DD-MM-YYYY')").arg(*date);
        }
        case FilterFieldKind::Other:
            break;
    }
    const auto number = parseModuleNumber(value);
    if (!number) {
        throw FilterError(FilterError::Reason::InvalidCriteria, kInvalidCriteriaMessage);
    }
    return sqlNumberLiteral(*number);
}

QString valueOf(const FilterCriterion& criterion, const Operator& op, FilterFieldKind kind) {
    switch (op.shape) {
        case ValueShape::None:
            return QString();
        case ValueShape::List: {
            QStringList items;
            for (const QString& item : criterion.valor1.split(u',')) {
                items << literalOf(item.trimmed(), kind);
            }
            return u'(' + items.join(u',') + u')';
        }
        case ValueShape::Range:
            return literalOf(criterion.valor1.trimmed(), kind) + QStringLiteral(" AND ") +
                   literalOf(criterion.valor2.trimmed(), kind);
        case ValueShape::Single:
            break;
    }
    return literalOf(
        QLatin1String(op.prefix) + criterion.valor1.trimmed() + QLatin1String(op.suffix), kind);
}

}  // namespace

QStringList filterOperatorWords() {
    QStringList words;
    for (const Operator& op : kOperators) {
        words << QLatin1String(op.word);
    }
    words.sort();
    return words;
}

FilterStatement buildFilterStatement(const QStringList& sql,
                                     const std::vector<FilterCriterion>& criteria,
                                     const std::vector<FilterField>& fields) {
    QStringList working = sql;
    QStringList tail;
    const qsizetype orderBy = findMarkerLine(working, kOrderByMarker);
    if (orderBy >= 0) {
        tail = working.mid(orderBy);
        working.erase(working.begin() + orderBy, working.end());
    }
    const qsizetype where = findMarkerLine(working, kWhereMarker);
    if (where >= 0) {
        working.erase(working.begin() + where, working.end());
    }
    for (std::size_t row = 0; row < criteria.size(); ++row) {
        const FilterCriterion& criterion = criteria[row];
        const QString connector = row == 0 ? QString() : connectorOf(criterion.conector);
        const Operator& op = operatorOf(criterion.operador);
        const FilterField& field = fieldOf(criterion.campo, fields);
        const QString value = valueOf(criterion, op, field.kind);
        if (row == 0) {
            working << kWhereMarker << QStringLiteral("WHERE ");
        }
        working << connector + QStringLiteral("  ") + quotedName(field.name) + u' ' +
                       QLatin1String(op.sql) + u' ' + value;
    }
    FilterStatement result;
    result.test = working;
    result.test << (criteria.empty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    result.sql = working + tail;
    return result;
}
