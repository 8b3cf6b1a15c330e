// CAST(value AS type) in the writer's text: to a number of the type's scale and precision, to a
// text of the type's length, to a date, or to a blob from a blob; any other value is of
// inconsistent type (ORA-00932).
#include "platform/oracle/ddl_impl.h"
#include "platform/oracle/implicit_conversions.h"
#include "platform/oracle/sql_writer.h"

namespace ora {

// A number is read from a text, rounded to the type's scale and refused past its precision
// (ORA-01438). A text is cut to the type's length; a number or a date is written as TO_CHAR
// writes it and refused where that is longer (ORA-25137). A date is read from a text in the
// session's format.
Written SqlWriter::cast(const Expr& e, const Scope& scope) {
    Written value = expression(*e.args[0], scope);
    const ColumnDef& type = *e.castType;
    const std::string declared = declaredType(type);
    const Kind target = kindOfDeclaredType(declared.c_str());
    const bool known = value.kind != Kind::Null && !value.presumed;
    if (known && value.kind != target &&
        (value.kind == Kind::Blob || target == Kind::Blob ||
         (target == Kind::Number && value.kind == Kind::Date) ||
         (target == Kind::Date && value.kind == Kind::Number)))
        inconsistentTypes(target, value.kind);
    switch (target) {
        case Kind::Number: {
            numberOperand(value, Kind::Number);
            const int scale = declaredScale(declared.c_str());
            if (scale == kUnscaled)
                return {value.sql, Kind::Number};
            std::string sql = "ora_round(" + value.sql + ", " + std::to_string(scale) + ")";
            if (type.length > scale)
                sql = "ora_within_precision(" + sql + ", " + std::to_string(type.length - scale) +
                      ")";
            return {std::move(sql), Kind::Number};
        }
        case Kind::Text: {
            const std::string tagged =
                value.kind == Kind::Date ? "ora_date(" + value.sql + ")" : value.sql;
            if (declared == "CLOB")
                return {"ora_to_char(" + tagged + ", NULL, " + kindHint(value.kind) + ")",
                        Kind::Text};
            return {"ora_cast_text(" + tagged + ", " +
                        std::to_string(type.length > 0 ? type.length : 1) + ", " +
                        (type.lengthInBytes ? "1" : "0") + ")",
                    Kind::Text};
        }
        case Kind::Date:
            dateOperand(value, *e.args[0], Kind::Date);
            return {value.sql, Kind::Date};
        default:
            return {value.sql, Kind::Blob};
    }
}

}  // namespace ora
