// The conversions Oracle makes where values of different kinds meet: a text compared with a date
// is read as a date, a text met by a number as a number, and a value compared as a text is
// written as TO_CHAR writes it.
#pragma once

#include <initializer_list>

#include "platform/oracle/ast.h"
#include "platform/oracle/sql_writer.h"

namespace ora {

// A text compared with a date is read as a date in the session's format, as Oracle converts it.
void dateOperand(Written& operand, const Expr& e, Kind other);
// A text (or a value of unknown kind) met by a number is read as a number, as Oracle converts
// it: ORA-01722 when it is none, and "10 > '9'" compares numbers.
void numberOperand(Written& operand, Kind other);
// An operand converted to `target`, the kind it is compared as (none when Kind::Null).
void convertTo(Written& operand, const Expr& e, Kind target);
// ORA-00932 for a value that `column` cannot store, as Oracle converts none: a date into a NUMBER
// column, a number into a DATE column. A value whose kind is unknown or presumed passes.
void requireStorable(const Written& value, const StoredColumn& column);
// A value as `column` stores it: rounded to the scale of a NUMBER(p,s) column; a text read into
// a NUMBER column as TO_NUMBER reads it, into a DATE column as TO_DATE reads it in the session's
// format; written into a text column as TO_CHAR writes it, where it is no text. ORA-00932 where
// requireStorable refuses it.
std::string storedValue(const Written& value, const StoredColumn& column);

// How ora_to_char reads a value of `kind`: as a date ('D'), a number ('N') or by its value (NULL).
const char* kindHint(Kind kind);

Kind firstKnown(std::initializer_list<Kind> kinds);

}  // namespace ora
