// The criteria filter's rewrite: rows of user criteria become the condition part of a query's text
// (after "/* Clausula WHERE */"), keeping its fixed part and its ordering part. Every value is
// written as an escaped text literal, a date literal of a checked date, or a parsed number.
#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

struct FilterCriterion {
    QString conector;  // "E" or "OU"; ignored on the first row
    QString campo;     // a field name of the filtered query
    QString operador;  // one of filterOperatorWords()
    QString valor1;
    QString valor2;  // ENTRE only
};

enum class FilterFieldKind { Text, DateTime, Other };

struct FilterField {
    QString name;
    FilterFieldKind kind;
};

class FilterError : public std::runtime_error {
  public:
    enum class Reason { InvalidDate, InvalidCriteria, UnknownField };
    FilterError(Reason reason, const QString& message);
    Reason reason() const { return reason_; }

  private:
    Reason reason_;
};

// The messages the filter shows.
extern const QString kInvalidDateMessage;  // "Data Inválida!" ... "Formato válido : DD/MM/AAAA"
extern const QString kInvalidCriteriaMessage;  // "Erro no Critério de Seleção!"

// The operator words, sorted as the drop-down shows them.
QStringList filterOperatorWords();

struct FilterStatement {
    QStringList sql;   // the new text of the query
    QStringList test;  // the same without the ordering part and with an always-false condition
};

// Builds the filtered text; throws FilterError for an invalid date, a value that is not a number
// in a numeric field, an unknown connector or operator, or a field the query does not have.
FilterStatement buildFilterStatement(const QStringList& sql,
                                     const std::vector<FilterCriterion>& criteria,
                                     const std::vector<FilterField>& fields);
