// The table of the dialect's plain functions.
#include "platform/oracle/dialect_functions.h"

#include <algorithm>
#include <iterator>

namespace ora {

namespace {

using enum Gives;
using enum Then;

// clang-format off
constexpr PlainFunction kPlainFunctions[] = {
//   name              arguments  engine                gives          omitted  then
    {"NULLIF",         2, 2,      "nullif",             FirstArgument},
    {"TO_CHAR",        1, 3,      "ora_to_char",        Text,          "NULL",  FirstKind},
    {"TO_DATE",        1, 3,      "ora_to_date",        Date,          "NULL"},
    {"TO_NUMBER",      1, 3,      "ora_to_number",      Number},
    {"SUBSTR",         2, 3,      "ora_substr",         Text},
    {"SUBSTRB",        2, 3,      "ora_substr",         Text},
    {"INSTR",          2, 4,      "ora_instr",          Number},
    {"LENGTH",         1, 1,      "ora_length",         Number},
    {"LENGTHB",        1, 1,      "ora_lengthb",        Number},
    {"UPPER",          1, 1,      "ora_upper",          Text},
    {"LOWER",          1, 1,      "ora_lower",          Text},
    {"INITCAP",        1, 1,      "ora_initcap",        Text},
    {"LTRIM",          1, 2,      "ora_trim",           Text,          "' '",   Leading},
    {"RTRIM",          1, 2,      "ora_trim",           Text,          "' '",   Trailing},
    {"LPAD",           2, 3,      "ora_lpad",           Text,          "' '"},
    {"RPAD",           2, 3,      "ora_rpad",           Text,          "' '"},
    {"REPLACE",        2, 3,      "ora_replace",        Text,          "NULL"},
    {"CONCAT",         2, 2,      "ora_concat",         Text},
    {"ABS",            1, 1,      "ora_abs",            Number},
    {"CEIL",           1, 1,      "ora_ceil",           Number},
    {"FLOOR",          1, 1,      "ora_floor",          Number},
    {"SIGN",           1, 1,      "ora_sign",           Number},
    {"MOD",            2, 2,      "ora_mod",            Number},
    {"POWER",          2, 2,      "ora_power",          Number},
    {"SQRT",           1, 1,      "ora_sqrt",           Number},
    {"ADD_MONTHS",     2, 2,      "ora_add_months",     Date},
    {"LAST_DAY",       1, 1,      "ora_last_day",       Date},
    {"MONTHS_BETWEEN", 2, 2,      "ora_months_between", Number},
};
// clang-format on

}  // namespace

std::span<const PlainFunction> plainFunctions() {
    return kPlainFunctions;
}

const PlainFunction* plainFunction(std::string_view name) {
    const auto row = std::find_if(std::begin(kPlainFunctions), std::end(kPlainFunctions),
                                  [&](const PlainFunction& f) { return f.name == name; });
    return row == std::end(kPlainFunctions) ? nullptr : row;
}

}  // namespace ora
