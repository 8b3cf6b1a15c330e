// Statement rewrites of the lookup dialogs: wrapping a caller's statement between the markers,
// the search condition of a chosen field and operator, and the word-search dialog's ordering
// toggle on a one-line text.
#pragma once

#include <QString>
#include <QStringList>

// "SELECT * FROM (", the statement, ")", the WHERE and ORDER BY markers, and an "ORDER BY" line
// when orderField is not blank.
QStringList wrapLookupStatement(const QString& sql, const QString& orderField = QString());

// The operator lists of the two wrapping dialogs, in their drop-down order.
QStringList lookupOperators();          // "Contendo" first
QStringList lookupOperatorsLocalize();  // "Iniciado" first

// The condition for one operator and a typed value; the value is always an escaped text literal.
// Throws std::invalid_argument for an operator outside the fixed lists.
QString Predicado(const QString& operador, const QString& valor);

// Only the letters a to z change case, as the searches have always done.
QString asciiCase(const QString& text, bool upper);

enum class LookupCase { Upper, Lower, Identical };

// The search: the condition part becomes the WHERE marker and "WHERE" + the field (raised,
// lowered or as it is) + the condition for the typed text (raised, lowered or as typed).
QStringList searchLookupStatement(const QStringList& sql, const QString& field,
                                  const QString& operador, const QString& valor, LookupCase mode);

// Word-search lookup title click on the statement's text: keeps its head and condition and
// orders by the field, ascending, or descending when it is ordered ascending by it already.
QString toggleLookupOrder(const QString& text, const QString& field);
