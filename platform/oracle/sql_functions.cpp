// Oracle's built-in functions as SQLite functions, with Oracle's null and error rules: the empty
// text is null, numbers divide as decimals, failures carry their ORA- code.
#include "platform/oracle/sql_functions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/oracle/calendar.h"
#include "platform/oracle/decimal_digits.h"
#include "platform/oracle/decimal_sum.h"
#include "platform/oracle/nls_parameters.h"
#include "platform/oracle/server.h"
#include "platform/oracle/text.h"

namespace ora {

namespace {

constexpr unsigned kDateSubtype = 'D';

#ifdef SQLITE_RESULT_SUBTYPE
constexpr int kSubtypeFlags = SQLITE_SUBTYPE | SQLITE_RESULT_SUBTYPE;
#else
constexpr int kSubtypeFlags = SQLITE_SUBTYPE;
#endif

FunctionHost& host(sqlite3_context* ctx) {
    return *static_cast<FunctionHost*>(sqlite3_user_data(ctx));
}

bool isNull(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}

std::string textOf(sqlite3_value* v, const NlsSettings& nls) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            if (isDateTagged(v))
                return formatDate(sqlite3_value_double(v), nls.dateFormat, nls);
            if (sqlite3_value_type(v) == SQLITE_INTEGER)
                return std::to_string(sqlite3_value_int64(v));
            return numberToText(sqlite3_value_double(v));
        case SQLITE_NULL:
            return {};
        default:
            return std::string(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                               static_cast<std::size_t>(sqlite3_value_bytes(v)));
    }
}

double numberOf(sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return sqlite3_value_double(v);
    return parseNumber(textOf(v, NlsSettings{}));
}

double dateOf(sqlite3_value* v, const NlsSettings& nls) {
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return sqlite3_value_double(v);
    return parseDate(textOf(v, nls), nls.dateFormat, nls);
}

// A whole number argument (a position, a width, a count of months), saturated far beyond any
// that makes sense, so that no conversion overflows.
long long integerOf(sqlite3_value* v) {
    constexpr double kLimit = 4.0e18;
    const double x = std::trunc(numberOf(v));
    return x >= kLimit    ? 4000000000000000000LL
           : x <= -kLimit ? -4000000000000000000LL
                          : static_cast<long long>(x);
}

void resultText(sqlite3_context* ctx, std::string_view text) {
    if (text.empty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// A NUMBER as a function hands it on, to the next step of arithmetic or as its result: a whole
// number of 64 bits as the storage engine's integer, exact.
struct Number {
    bool whole = false;
    long long integer = 0;
    double value = 0;
};

Number held(double value) {
    if (!std::isfinite(value))
        throw Error(1426, "numeric overflow");
    if (heldAsInteger(value))
        return {true, static_cast<long long>(value), value};
    return {false, 0, value};
}

void resultNumber(sqlite3_context* ctx, const Number& number) {
    if (number.whole)
        sqlite3_result_int64(ctx, number.integer);
    else
        sqlite3_result_double(ctx, number.value);
}

void resultNumber(sqlite3_context* ctx, double value) {
    resultNumber(ctx, held(value));
}

Number wholeNumber(long long integer) {
    return {true, integer, static_cast<double>(integer)};
}

void resultDate(sqlite3_context* ctx, double days) {
    sqlite3_result_double(ctx, checkedDate(days));
    sqlite3_result_subtype(ctx, kDateSubtype);
}

void resultValue(sqlite3_context* ctx, const Value& v) {
    switch (v.kind()) {
        case Kind::Null:
            sqlite3_result_null(ctx);
            break;
        case Kind::Number:
            if (const std::optional<long long> whole = v.wholeNumber())
                resultNumber(ctx, wholeNumber(*whole));
            else
                resultNumber(ctx, v.number());
            break;
        case Kind::Text:
            resultText(ctx, v.text());
            break;
        case Kind::Date:
            resultDate(ctx, v.date().days);
            break;
        case Kind::Blob:
            sqlite3_result_blob(ctx, v.blob().data(), static_cast<int>(v.blob().size()),
                                SQLITE_TRANSIENT);
            break;
    }
}

// Fails the function with `failure`: its text, and the result code that names it as the host
// keeps it.
void fail(sqlite3_context* ctx, FunctionHost& functionHost, const Error& failure) {
    sqlite3_result_error(ctx, failure.what(), -1);
    try {
        sqlite3_result_error_code(ctx, functionHost.failures().keep(failure));
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    }
}

using Body = void (*)(sqlite3_context*, int, sqlite3_value**);
using HostOf = FunctionHost& (*)(sqlite3_context*);

// Runs a function body, turning exceptions into failures of the function; a lack of memory is
// Oracle's, a server routine's other failure an unhandled exception.
template <Body body, HostOf hostOf = host>
void guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    try {
        body(ctx, argc, argv);
    } catch (const Error& e) {
        fail(ctx, hostOf(ctx), e);
    } catch (const std::bad_alloc& e) {
        fail(ctx, hostOf(ctx), oracleError(e));
    } catch (const std::exception& e) {
        fail(ctx, hostOf(ctx),
             Error(6510, std::string("PL/SQL: unhandled exception: ") + e.what()));
    }
}

bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i]))
            return true;
    return false;
}

// A NUMBER operand, a whole number of 64 bits exact; a text operand is read as a number
// (ORA-01722 when it is none).
Number numberOperand(sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER)
        return wholeNumber(sqlite3_value_int64(v));
    long long integer = 0;
    if (type == SQLITE_TEXT &&
        readInteger(std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                     static_cast<std::size_t>(sqlite3_value_bytes(v))),
                    integer))
        return wholeNumber(integer);
    return {false, 0, numberOf(v)};
}

// A zero divisor, or the one quotient of whole numbers of 64 bits beyond them.
bool overflowsDivision(long long dividend, long long divisor) {
    return divisor == 0 || (divisor == -1 && dividend == std::numeric_limits<long long>::min());
}

// One step of NUMBER arithmetic. Whole numbers are exact; sums, differences and products keep
// their 15 significant decimal digits, so that 0.1 + 0.2 is 0.3; numbers divide as decimals.
Number applied(char op, const Number& a, const Number& b) {
    if (op == '/') {
        if (b.value == 0)
            throw Error(1476, "divisor is equal to zero");
        if (a.whole && b.whole && !overflowsDivision(a.integer, b.integer) &&
            a.integer % b.integer == 0)
            return wholeNumber(a.integer / b.integer);
        return held(a.value / b.value);
    }
    if (a.whole && b.whole) {
        long long out = 0;
        const bool overflow = op == '+'   ? __builtin_add_overflow(a.integer, b.integer, &out)
                              : op == '-' ? __builtin_sub_overflow(a.integer, b.integer, &out)
                                          : __builtin_mul_overflow(a.integer, b.integer, &out);
        if (!overflow)
            return wholeNumber(out);
    }
    return held(significantDigits(op == '+'   ? a.value + b.value
                                  : op == '-' ? a.value - b.value
                                              : a.value * b.value));
}

// Applies steps[i] to the value so far and operands[i + 1], left to right: '+', '-', '*' and '/';
// 'P' and 'M' add and subtract making a date, within Oracle's range or refused. Null once an
// operand is null.
void arithmetic(sqlite3_context* ctx, std::string_view steps, sqlite3_value** operands) {
    if (isNull(operands[0]))
        return sqlite3_result_null(ctx);
    Number value;
    bool date = false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        sqlite3_value* next = operands[i + 1];
        if (isNull(next))
            return sqlite3_result_null(ctx);
        if (i == 0)
            value = numberOperand(operands[0]);
        date = steps[i] == 'P' || steps[i] == 'M';
        const char op = steps[i] == 'P' ? '+' : steps[i] == 'M' ? '-' : steps[i];
        if (std::string_view("+-*/").find(op) == std::string_view::npos)
            throw std::invalid_argument("unknown arithmetic step");
        value = applied(op, value, numberOperand(next));
        if (date)
            value = {false, 0, checkedDate(value.value)};
    }
    if (date)
        return resultDate(ctx, value.value);
    resultNumber(ctx, value);
}

// ora_arithmetic(steps, operand, operand ...)
void fnArithmetic(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const std::string_view steps(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                 static_cast<std::size_t>(sqlite3_value_bytes(argv[0])));
    if (steps.size() + 2 != static_cast<std::size_t>(argc))
        throw std::invalid_argument("arithmetic steps and operands differ");
    arithmetic(ctx, steps, argv + 1);
}

// ora_add, ora_subtract, ora_multiply and ora_div: one step, which the views, checks and defaults
// of data files made before ora_arithmetic still name.
template <char op>
void fnOperator(sqlite3_context* ctx, int, sqlite3_value** argv) {
    static constexpr char step[] = {op};
    arithmetic(ctx, std::string_view(step, 1), argv);
}

// A text that concatenation or REPLACE builds: refused beyond kMaximumText bytes.
void appendBuilt(std::string& out, std::string_view part) {
    if (out.size() + part.size() > kMaximumText)
        throw Error(1489, "result of string concatenation is too long");
    out += part;
}

void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    std::string out;
    for (int i = 0; i < argc; ++i)
        appendBuilt(out, textOf(argv[i], host(ctx).nls()));
    resultText(ctx, out);
}

void fnDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return resultDate(ctx, sqlite3_value_double(argv[0]));
    sqlite3_result_value(ctx, argv[0]);
}

// ora_bind(value, kind): a bind's value, tagged as a date when its kind says so.
void fnBind(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[1]))
        return sqlite3_result_value(ctx, argv[0]);
    return fnDate(ctx, 1, argv);
}

// ora_to_char(value, format, [NLS parameters,] kind)
void fnToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const NlsSettings& nls = host(ctx).nls();
    std::optional<NlsParameters> given;
    if (argc == 4 && !isNull(argv[2]))
        given = readNlsParameters(textOf(argv[2], nls), nls);
    const bool hasFormat = !isNull(argv[1]);
    const std::string format = hasFormat ? textOf(argv[1], nls) : "";
    const std::string hint = textOf(argv[argc - 1], nls);
    const int type = sqlite3_value_type(argv[0]);
    const bool numeric = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    const bool date = hint == "D" || isDateTagged(argv[0]) ||
                      (hint.empty() && numeric && hasFormat && !isNumberFormat(format));
    if (date) {
        const NlsSettings& written = given ? given->dates : nls;
        return resultText(ctx, formatDate(dateOf(argv[0], nls),
                                          hasFormat ? format : written.dateFormat, written));
    }
    if (!hasFormat)
        return resultText(ctx, textOf(argv[0], nls));
    const NumericCharacters characters = given ? given->numbers : NumericCharacters{};
    const Number number = numberOperand(argv[0]);
    resultText(ctx, number.whole
                        ? formatNumber(decimalOfInteger(number.integer), format, characters)
                        : formatNumber(number.value, format, characters));
}

// ora_to_date(value, format [, NLS parameters])
void fnToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const NlsSettings& nls = host(ctx).nls();
    std::optional<NlsParameters> given;
    if (argc == 3 && !isNull(argv[2]))
        given = readNlsParameters(textOf(argv[2], nls), nls);
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return resultDate(ctx, sqlite3_value_double(argv[0]));
    const NlsSettings& read = given ? given->dates : nls;
    resultDate(ctx, parseDate(textOf(argv[0], nls),
                              isNull(argv[1]) ? nls.dateFormat : textOf(argv[1], nls), read));
}

// ora_cast_text(value, length, in bytes): a text cut to the length, in characters or in bytes;
// a number or a date as TO_CHAR writes it, refused where it is longer.
void fnCastText(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_BLOB)
        throw Error(932, "inconsistent datatypes: expected CHAR got BLOB");
    const std::string text = textOf(argv[0], host(ctx).nls());
    const auto length = static_cast<std::size_t>(std::max(integerOf(argv[1]), 0LL));
    const bool bytes = integerOf(argv[2]) != 0;
    if ((bytes ? text.size() : characterCount(text)) <= length)
        return resultText(ctx, text);
    if (type != SQLITE_TEXT)
        throw Error(25137, "Data value out of range");
    resultText(
        ctx, bytes ? cutToBytes(text, length) : substring(text, 1, static_cast<long long>(length)));
}

// ora_within_precision(number, digits): the number, refused where it has more digits before the
// point.
void fnWithinPrecision(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    if (std::fabs(numberOf(argv[0])) >= std::pow(10.0, static_cast<double>(integerOf(argv[1]))))
        throw Error(1438, "value larger than specified precision allowed for this column");
    sqlite3_result_value(ctx, argv[0]);
}

// ora_to_number(value [, format [, NLS parameters]]): with a format, the value's text is read by
// the model, its D and G by the parameters' numeric characters.
void fnToNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    if (argc == 1)
        return resultNumber(ctx, numberOperand(argv[0]));
    const NlsSettings& nls = host(ctx).nls();
    const NumericCharacters characters =
        argc == 3 ? readNlsParameters(textOf(argv[2], nls), nls).numbers : NumericCharacters{};
    const std::string read =
        numberTextOfFormat(textOf(argv[0], nls), textOf(argv[1], nls), characters);
    long long whole = 0;
    if (readInteger(read, whole))
        return resultNumber(ctx, wholeNumber(whole));
    resultNumber(ctx, significantDigits(readDecimalLiteral(read)));
}

void fnTruncDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const NlsSettings& nls = host(ctx).nls();
    resultDate(ctx, truncateDate(dateOf(argv[0], nls), textOf(argv[1], nls)));
}

void fnRoundDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const NlsSettings& nls = host(ctx).nls();
    const std::string unit = upperAscii(textOf(argv[1], nls));
    if (unit != "DD" && unit != "DDD" && unit != "J")
        throw Error(1899, "bad precision specifier");
    resultDate(ctx, std::floor(dateOf(argv[0], nls) + 0.5));
}

// A whole number rounded half away from zero (or truncated) to `places` decimals, exact: itself
// for places >= 0, to tens, hundreds ... below. False where the result leaves 64 bits.
bool roundedWhole(long long value, long long places, bool truncate, long long& out) {
    constexpr long long kMostPlaces = 18;  // 10^18 is the largest power of ten of 64 bits
    if (places >= 0) {
        out = value;
        return true;
    }
    if (places < -kMostPlaces)
        return false;
    long long unit = 1;
    for (long long i = 0; i < -places; ++i)
        unit *= 10;
    long long quotient = value / unit;
    const long long remainder = value % unit < 0 ? -(value % unit) : value % unit;
    if (!truncate && remainder >= unit - remainder)
        quotient += value < 0 ? -1 : 1;
    return !__builtin_mul_overflow(quotient, unit, &out);
}

template <bool truncate>
void roundNumber(sqlite3_context* ctx, sqlite3_value** argv) {
    const Number number = numberOperand(argv[0]);
    const long long places = integerOf(argv[1]);
    long long rounded = 0;
    if (number.whole && roundedWhole(number.integer, places, truncate, rounded))
        return resultNumber(ctx, wholeNumber(rounded));
    const int decimals = static_cast<int>(std::clamp(places, -1000LL, 1000LL));
    resultNumber(ctx, truncate ? truncateDecimal(number.value, decimals)
                               : roundDecimal(number.value, decimals));
}

void fnTrunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    if (isDateTagged(argv[0]))
        return resultDate(ctx, std::floor(sqlite3_value_double(argv[0])));
    roundNumber<true>(ctx, argv);
}

void fnRound(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    if (isDateTagged(argv[0]))
        return resultDate(ctx, std::floor(sqlite3_value_double(argv[0]) + 0.5));
    roundNumber<false>(ctx, argv);
}

void fnSubstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const long long length = argc > 2 ? integerOf(argv[2]) : (1LL << 40);
    resultText(ctx, substring(textOf(argv[0], host(ctx).nls()), integerOf(argv[1]), length));
}

void fnInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const NlsSettings& nls = host(ctx).nls();
    resultNumber(ctx, static_cast<double>(findText(textOf(argv[0], nls), textOf(argv[1], nls),
                                                   argc > 2 ? integerOf(argv[2]) : 1,
                                                   argc > 3 ? integerOf(argv[3]) : 1)));
}

void fnLength(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultNumber(ctx, static_cast<double>(characterCount(textOf(argv[0], host(ctx).nls()))));
}

// LENGTHB: the bytes of the text in UTF-8.
void fnLengthBytes(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultNumber(ctx, static_cast<double>(textOf(argv[0], host(ctx).nls()).size()));
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, upperText(textOf(argv[0], host(ctx).nls())));
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, lowerText(textOf(argv[0], host(ctx).nls())));
}

void fnInitcap(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const std::string lower = lowerText(textOf(argv[0], host(ctx).nls()));
    std::string out;
    bool start = true;
    for (std::size_t i = 0; i < lower.size();) {
        std::size_t n = 1;
        while (i + n < lower.size() && (static_cast<unsigned char>(lower[i + n]) & 0xC0) == 0x80)
            ++n;
        const std::string ch = lower.substr(i, n);
        const bool letter = std::isalnum(static_cast<unsigned char>(ch[0])) || n > 1;
        out += start && letter ? upperText(ch) : ch;
        start = !letter;
        i += n;
    }
    resultText(ctx, out);
}

void fnTrim(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const NlsSettings& nls = host(ctx).nls();
    const std::string mode = textOf(argv[2], nls);
    resultText(ctx, trimText(textOf(argv[0], nls), textOf(argv[1], nls), mode != "TRAILING",
                             mode != "LEADING"));
}

void pad(sqlite3_context* ctx, sqlite3_value** argv, bool left) {
    if (anyNull(3, argv))
        return sqlite3_result_null(ctx);
    const NlsSettings& nls = host(ctx).nls();
    resultText(ctx, padText(textOf(argv[0], nls), integerOf(argv[1]), textOf(argv[2], nls), left));
}
void fnLpad(sqlite3_context* ctx, int, sqlite3_value** argv) {
    pad(ctx, argv, true);
}
void fnRpad(sqlite3_context* ctx, int, sqlite3_value** argv) {
    pad(ctx, argv, false);
}

void fnReplace(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const NlsSettings& nls = host(ctx).nls();
    const std::string text = textOf(argv[0], nls);
    const std::string from = textOf(argv[1], nls);
    const std::string to = textOf(argv[2], nls);
    if (from.empty())
        return resultText(ctx, text);
    std::string out;
    std::size_t at = 0;
    for (std::size_t found; (found = text.find(from, at)) != std::string::npos;
         at = found + from.size()) {
        appendBuilt(out, std::string_view(text).substr(at, found - at));
        appendBuilt(out, to);
    }
    appendBuilt(out, std::string_view(text).substr(at));
    resultText(ctx, out);
}

// ora_like_pattern(pattern, escape): the pattern of LIKE ... ESCAPE as given, once the escape is
// one character and each escape in the pattern is followed by '%', '_' or the escape again.
void fnLikePattern(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_value(ctx, argv[0]);
    const NlsSettings& nls = host(ctx).nls();
    const std::string escape = textOf(argv[1], nls);
    if (characterCount(escape) != 1)
        throw Error(1425, "escape character must be character string of length 1");
    const std::string pattern = textOf(argv[0], nls);
    for (std::size_t at = pattern.find(escape); at != std::string::npos;
         at = pattern.find(escape, at)) {
        at += escape.size();
        if (at < pattern.size() && (pattern[at] == '%' || pattern[at] == '_'))
            ++at;
        else if (pattern.compare(at, escape.size(), escape) == 0)
            at += escape.size();
        else
            throw Error(1424, "missing or illegal character following the escape character");
    }
    sqlite3_result_value(ctx, argv[0]);
}

// A function of one NUMBER: `exact` on a whole number, where given and its result stays in 64
// bits; `op` on the value otherwise.
template <double (*op)(double), bool (*exact)(long long, long long&) = nullptr>
void unaryNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const Number number = numberOperand(argv[0]);
    long long out = 0;
    if constexpr (exact != nullptr)
        if (number.whole && exact(number.integer, out))
            return resultNumber(ctx, wholeNumber(out));
    resultNumber(ctx, op(number.value));
}
double absolute(double x) {
    return std::fabs(x);
}
bool absoluteWhole(long long x, long long& out) {
    if (x == std::numeric_limits<long long>::min())
        return false;
    out = x < 0 ? -x : x;
    return true;
}
// CEIL and FLOOR of a whole number.
bool itself(long long x, long long& out) {
    out = x;
    return true;
}
double ceiling(double x) {
    return std::ceil(x);
}
double floorOf(double x) {
    return std::floor(x);
}
double signOf(double x) {
    return x > 0 ? 1 : x < 0 ? -1 : 0;
}
double squareRoot(double x) {
    if (x < 0)
        throw Error(1428, "argument '" + numberToText(x) + "' is out of range");
    return std::sqrt(x);
}

// MOD: the remainder of the division truncated toward zero, exact on whole numbers; the
// dividend itself for a zero divisor.
void fnMod(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const Number a = numberOperand(argv[0]), b = numberOperand(argv[1]);
    if (a.whole && b.whole)
        return resultNumber(ctx, wholeNumber(b.integer == 0    ? a.integer
                                             : b.integer == -1 ? 0
                                                               : a.integer % b.integer));
    resultNumber(ctx, b.value == 0 ? a.value : a.value - b.value * std::trunc(a.value / b.value));
}

void fnPower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    resultNumber(ctx, std::pow(numberOf(argv[0]), numberOf(argv[1])));
}

void fnAddMonths(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const double days = dateOf(argv[0], host(ctx).nls());
    DateFields f = splitDate(days);
    const bool lastDay = f.day == daysInMonth(f.year, f.month);
    const long long months = f.year * 12LL + (f.month - 1) + integerOf(argv[1]);
    const long long year = months >= 0 ? months / 12 : -((11 - months) / 12);
    f.month = static_cast<int>(months - year * 12) + 1;
    f.year = static_cast<int>(std::clamp(year, 0LL, 10000LL));  // joinDate refuses 0 and 10000
    if (lastDay || f.day > daysInMonth(f.year, f.month))
        f.day = daysInMonth(f.year, f.month);
    resultDate(ctx, joinDate(f));
}

void fnLastDay(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    DateFields f = splitDate(dateOf(argv[0], host(ctx).nls()));
    f.day = daysInMonth(f.year, f.month);
    resultDate(ctx, joinDate(f));
}

void fnMonthsBetween(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const NlsSettings& nls = host(ctx).nls();
    const double d1 = dateOf(argv[0], nls), d2 = dateOf(argv[1], nls);
    const DateFields a = splitDate(d1), b = splitDate(d2);
    const double months = (a.year - b.year) * 12.0 + (a.month - b.month);
    const bool bothLast =
        a.day == daysInMonth(a.year, a.month) && b.day == daysInMonth(b.year, b.month);
    if (a.day == b.day || bothLast)
        return resultNumber(ctx, months);
    const double fraction =
        ((d1 - std::floor(d1)) - (d2 - std::floor(d2)) + (a.day - b.day)) / 31.0;
    resultNumber(ctx, months + fraction);
}

void fnSysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    resultDate(ctx, host(ctx).now());
}

void fnUser(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, host(ctx).userName());
}

// The values NEXTVAL gave in the row evaluations under way, by sequence and statement: every
// reference of a sequence in one row gives one value, as in Oracle. A row's evaluation is over
// when one of its references comes again; a reference numbered 0 shares no value.
struct RowValues {
    struct Row {
        std::vector<long long> references;
        long long value = 0;
    };
    FunctionHost* host;
    std::map<std::pair<std::string, long long>, Row> rows;
};

FunctionHost& rowValuesHost(sqlite3_context* ctx) {
    return *static_cast<RowValues*>(sqlite3_user_data(ctx))->host;
}

// ora_nextval(sequence, statement serial, reference number)
void fnNextval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto& values = *static_cast<RowValues*>(sqlite3_user_data(ctx));
    const std::string sequence = textOf(argv[0], NlsSettings{});
    const long long reference = sqlite3_value_int64(argv[2]);
    if (reference == 0)
        return resultNumber(ctx, wholeNumber(values.host->nextValue(sequence)));
    const auto key = std::make_pair(sequence, sqlite3_value_int64(argv[1]));
    auto it = values.rows.find(key);
    if (it == values.rows.end()) {
        if (values.rows.size() >= 64)  // statements long finished
            values.rows.clear();
        it = values.rows.emplace(key, RowValues::Row{}).first;
    }
    RowValues::Row& row = it->second;
    auto& seen = row.references;
    if (seen.empty() || std::find(seen.begin(), seen.end(), reference) != seen.end()) {
        row.value = values.host->nextValue(sequence);
        seen.clear();
    }
    seen.push_back(reference);
    resultNumber(ctx, wholeNumber(row.value));
}

void fnCurrval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    resultNumber(ctx, wholeNumber(host(ctx).currentValue(textOf(argv[0], NlsSettings{}))));
}

void fnCall(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    std::vector<Value> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(valueOf(argv[i]));
    resultValue(ctx,
                host(ctx).callRoutine(static_cast<int>(sqlite3_value_int(argv[0])), arguments));
}

using Final = void (*)(sqlite3_context*);

template <Final final>
void guardedFinal(sqlite3_context* ctx) {
    try {
        final(ctx);
    } catch (const Error& e) {
        fail(ctx, host(ctx), e);
    }
}

// ora_sum and ora_avg: SUM and AVG of NUMBER values in exact decimal, as aggregates and over
// windows; null without a value.
template <int sign>
void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return;
    auto* sum = static_cast<DecimalSum*>(sqlite3_aggregate_context(ctx, sizeof(DecimalSum)));
    if (!sum)
        return sqlite3_result_error_nomem(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        accumulate(*sum, static_cast<long long>(sqlite3_value_int64(argv[0])), sign);
    else
        accumulate(*sum, numberOf(argv[0]), sign);
}

const DecimalSum* sumOf(sqlite3_context* ctx) {
    const auto* sum = static_cast<const DecimalSum*>(sqlite3_aggregate_context(ctx, 0));
    return sum && sum->count > 0 ? sum : nullptr;
}

void sumResult(sqlite3_context* ctx) {
    const DecimalSum* sum = sumOf(ctx);
    long long whole = 0;
    if (!sum)
        sqlite3_result_null(ctx);
    else if (wholeSum(*sum, whole))
        sqlite3_result_int64(ctx, whole);
    else
        resultNumber(ctx, sumValue(*sum));
}

void averageResult(sqlite3_context* ctx) {
    const DecimalSum* sum = sumOf(ctx);
    if (!sum)
        return sqlite3_result_null(ctx);
    resultNumber(ctx, significantDigits(sumValue(*sum) / static_cast<double>(sum->count)));
}

// ora_single_row: the value of a scalar subquery, null without a row; a second row is refused.
struct SingleRow {
    sqlite3_value* value;
    bool seen;
};

void singleRowStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* row = static_cast<SingleRow*>(sqlite3_aggregate_context(ctx, sizeof(SingleRow)));
    if (!row)
        return sqlite3_result_error_nomem(ctx);
    if (row->seen)
        throw Error(1427, "single-row subquery returns more than one row");
    row->seen = true;
    row->value = sqlite3_value_dup(argv[0]);
    if (!row->value)
        sqlite3_result_error_nomem(ctx);
}

void singleRowFinal(sqlite3_context* ctx) {
    auto* row = static_cast<SingleRow*>(sqlite3_aggregate_context(ctx, 0));
    if (!row || !row->value)
        return sqlite3_result_null(ctx);
    sqlite3_result_value(ctx, row->value);
    if (isDateTagged(row->value))
        sqlite3_result_subtype(ctx, kDateSubtype);
    sqlite3_value_free(row->value);
}

struct Definition {
    const char* name;
    int arity;  // -1 any
    void (*function)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
};

}  // namespace

bool isDateTagged(sqlite3_value* value) {
    return sqlite3_value_subtype(value) == kDateSubtype;
}

Value valueOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            if (isDateTagged(v))
                return Value(Date{sqlite3_value_double(v)});
            if (sqlite3_value_type(v) == SQLITE_INTEGER)
                return Value(static_cast<long long>(sqlite3_value_int64(v)));
            return Value(sqlite3_value_double(v));
        case SQLITE_TEXT:
            return Value(std::string(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                     static_cast<std::size_t>(sqlite3_value_bytes(v))));
        case SQLITE_BLOB: {
            const auto* data = static_cast<const unsigned char*>(sqlite3_value_blob(v));
            return Value(Blob(data, data + sqlite3_value_bytes(v)));
        }
        default:
            return Value();
    }
}

void registerFunctions(sqlite3* db, FunctionHost* functionHost) {
    static const Definition definitions[] = {
        {"ora_arithmetic", -1, guarded<fnArithmetic>, true},
        {"ora_div", 2, guarded<fnOperator<'/'>>, true},
        {"ora_add", 2, guarded<fnOperator<'+'>>, true},
        {"ora_subtract", 2, guarded<fnOperator<'-'>>, true},
        {"ora_multiply", 2, guarded<fnOperator<'*'>>, true},
        {"ora_concat", -1, guarded<fnConcat>, true},
        {"ora_date", 1, guarded<fnDate>, true},
        {"ora_bind", 2, guarded<fnBind>, true},
        {"ora_to_char", 3, guarded<fnToChar>, true},
        {"ora_to_char", 4, guarded<fnToChar>, true},
        {"ora_to_date", 2, guarded<fnToDate>, true},
        {"ora_to_date", 3, guarded<fnToDate>, true},
        {"ora_cast_text", 3, guarded<fnCastText>, true},
        {"ora_within_precision", 2, guarded<fnWithinPrecision>, true},
        {"ora_to_number", 1, guarded<fnToNumber>, true},
        {"ora_to_number", 2, guarded<fnToNumber>, true},
        {"ora_to_number", 3, guarded<fnToNumber>, true},
        {"ora_trunc_date", 2, guarded<fnTruncDate>, true},
        {"ora_round_date", 2, guarded<fnRoundDate>, true},
        {"ora_trunc", 2, guarded<fnTrunc>, true},
        {"ora_round", 2, guarded<fnRound>, true},
        {"ora_substr", -1, guarded<fnSubstr>, true},
        {"ora_instr", -1, guarded<fnInstr>, true},
        {"ora_length", 1, guarded<fnLength>, true},
        {"ora_lengthb", 1, guarded<fnLengthBytes>, true},
        {"ora_upper", 1, guarded<fnUpper>, true},
        {"ora_lower", 1, guarded<fnLower>, true},
        {"ora_initcap", 1, guarded<fnInitcap>, true},
        {"ora_trim", 3, guarded<fnTrim>, true},
        {"ora_lpad", 3, guarded<fnLpad>, true},
        {"ora_rpad", 3, guarded<fnRpad>, true},
        {"ora_replace", 3, guarded<fnReplace>, true},
        {"ora_like_pattern", 2, guarded<fnLikePattern>, true},
        {"ora_abs", 1, guarded<unaryNumber<absolute, absoluteWhole>>, true},
        {"ora_ceil", 1, guarded<unaryNumber<ceiling, itself>>, true},
        {"ora_floor", 1, guarded<unaryNumber<floorOf, itself>>, true},
        {"ora_sign", 1, guarded<unaryNumber<signOf>>, true},
        {"ora_sqrt", 1, guarded<unaryNumber<squareRoot>>, true},
        {"ora_mod", 2, guarded<fnMod>, true},
        {"ora_power", 2, guarded<fnPower>, true},
        {"ora_add_months", 2, guarded<fnAddMonths>, true},
        {"ora_last_day", 1, guarded<fnLastDay>, true},
        {"ora_months_between", 2, guarded<fnMonthsBetween>, true},
        {"ora_sysdate", 0, guarded<fnSysdate>, false},
        {"ora_user", 0, guarded<fnUser>, false},
        {"ora_currval", 1, guarded<fnCurrval>, false},
        {"ora_call", -1, guarded<fnCall>, false},
    };
    for (const Definition& d : definitions) {
        const int flags =
            SQLITE_UTF8 | kSubtypeFlags | (d.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, d.name, d.arity, flags, functionHost, d.function, nullptr,
                                   nullptr, nullptr);
    }
    sqlite3_create_function_v2(db, "ora_nextval", 3, SQLITE_UTF8, new RowValues{functionHost, {}},
                               guarded<fnNextval, rowValuesHost>, nullptr, nullptr,
                               [](void* values) { delete static_cast<RowValues*>(values); });
    const struct {
        const char* name;
        Final result;
    } sums[] = {{"ora_sum", guardedFinal<sumResult>}, {"ora_avg", guardedFinal<averageResult>}};
    for (const auto& sum : sums)
        sqlite3_create_window_function(db, sum.name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                       functionHost, guarded<sumStep<1>>, sum.result, sum.result,
                                       guarded<sumStep<-1>>, nullptr);
    sqlite3_create_function_v2(db, "ora_single_row", 1, SQLITE_UTF8 | kSubtypeFlags, functionHost,
                               nullptr, guarded<singleRowStep>, singleRowFinal, nullptr);
}

}  // namespace ora
