// The dialect's plain functions: those that become one call of an engine function on their
// arguments, kept as one table of rows (name, arity, engine function, kind of the value, and how
// the engine's arguments follow from the call's). The writer interprets a row; functions with a
// form of their own (DECODE, TRUNC and ROUND, TRIM, NVL, ...) are written by code.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace ora {

// The kind of a plain function's value: one of its own, or the kind of its first argument.
enum class Gives { Number, Text, Date, FirstArgument };

// What the engine function takes after the call's arguments.
enum class Then {
    Nothing,
    FirstKind,  // the first argument's kind, as TO_CHAR reads its value: 'D', 'N' or NULL
    Leading,    // the side trimmed: 'LEADING'
    Trailing,   // 'TRAILING'
};

struct PlainFunction {
    std::string_view name;     // as the dialect names it
    std::size_t fewest, most;  // the arguments it takes, one at least
    std::string_view engine;   // the engine function it becomes
    Gives gives;
    // What the engine takes for an argument the call omits; where empty, the engine takes only
    // the arguments given.
    std::string_view omitted = {};
    Then then = Then::Nothing;
};

// The row of a plain function; null for any other name.
const PlainFunction* plainFunction(std::string_view name);
// Every row, in the table's order.
std::span<const PlainFunction> plainFunctions();

}  // namespace ora
