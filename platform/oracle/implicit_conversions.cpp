// Oracle's implicit conversions in the writer's text.
#include "platform/oracle/implicit_conversions.h"

namespace ora {

namespace {

// A value compared as a text (where DECODE's first search value or GREATEST's first argument is
// one): a number, a date or a value of unknown kind converted as TO_CHAR converts it.
void textOperand(Written& operand) {
    if (operand.kind == Kind::Text || operand.kind == Kind::Blob || operand.sql == "NULL")
        return;
    operand.sql = "ora_to_char(" + operand.sql + ", NULL, " + kindHint(operand.kind) + ")";
    operand.kind = Kind::Text;
}

}  // namespace

void dateOperand(Written& operand, const Expr& e, Kind other) {
    if (other == Kind::Date &&
        (e.type == ExprType::String || e.type == ExprType::Bind || operand.kind == Kind::Text)) {
        operand.sql = "ora_to_date(" + operand.sql + ", NULL)";
        operand.kind = Kind::Date;
    }
}

void numberOperand(Written& operand, Kind other) {
    if (other == Kind::Number && (operand.kind == Kind::Text || operand.kind == Kind::Null) &&
        operand.sql != "NULL") {
        operand.sql = "ora_to_number(" + operand.sql + ")";
        operand.kind = Kind::Number;
    }
}

void convertTo(Written& operand, const Expr& e, Kind target) {
    dateOperand(operand, e, target);
    numberOperand(operand, target);
    if (target == Kind::Text)
        textOperand(operand);
}

void requireStorable(const Written& value, const StoredColumn& column) {
    if (value.presumed)
        return;
    if (column.kind == Kind::Number && value.kind == Kind::Date)
        inconsistentTypes(Kind::Number, Kind::Date);
    if (column.kind == Kind::Date && value.kind == Kind::Number)
        inconsistentTypes(Kind::Date, Kind::Number);
}

std::string storedValue(const Written& value, const StoredColumn& column) {
    requireStorable(value, column);
    if (column.scale != kUnscaled)
        return "ora_round(" + value.sql + ", " + std::to_string(column.scale) + ")";
    // A text read as a number literal is, not as the storage engine reads it; and as a date in
    // the session's date format.
    if (column.kind == Kind::Number && value.kind == Kind::Text)
        return "ora_to_number(" + value.sql + ")";
    if (column.kind == Kind::Date && value.kind == Kind::Text)
        return "ora_to_date(" + value.sql + ", NULL)";
    if (column.kind != Kind::Text)
        return value.sql;
    Written text = value;
    textOperand(text);
    return text.sql;
}

const char* kindHint(Kind kind) {
    return kind == Kind::Date ? "'D'" : kind == Kind::Number ? "'N'" : "NULL";
}

Kind firstKnown(std::initializer_list<Kind> kinds) {
    for (Kind k : kinds)
        if (k != Kind::Null)
            return k;
    return Kind::Null;
}

}  // namespace ora
