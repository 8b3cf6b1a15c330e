// Facts the windows ask of the server on the shared connection (the session's company, a
// company's legal name and logo, the next value of a sequence, the server's clock), the test of
// whether a query's current record was changed, and a value chooser. Each database routine runs
// one statement on its own temporary query, freed before it returns.
#pragma once

#include <QImage>
#include <memory>
#include <string>

#include "platform/db/query.h"
#include "platform/oracle/value.h"

// The session's current company (0 when the server holds none).
int EmpresaAtual();

// The company's legal name, with only the letters a to z raised to upper case; "<Todas>" for a
// code of 0 or less, without asking the server; empty when there is no such company.
std::string RazaoSocialEmpresa(double codigo_empresa);

// The logo of the session's current company, owned by the caller; null when it has none or
// when it cannot be read or decoded. Never fails.
std::unique_ptr<QImage> LogotipoEmpresa();

// The next value of the named sequence (surrounding blanks ignored). Any failure becomes the
// error "Sequence <name> não existe!".
double ProximaSequencia(const std::string& sequencia);

// The server's date and time as a day count.
double DataHoraServidor();

// Whether the current record of the query holds changes: a modified blob in any state; in the
// edit state a field whose new and old values differ as text (null as empty text); in the insert
// state a field that is not null. False for a missing, closed or empty query.
bool RegistroAlterado(db::TQuery* query);

// A copy of ifTrue when the condition holds, otherwise of ifFalse.
ora::Value IIf(bool condition, const ora::Value& ifTrue, const ora::Value& ifFalse);
