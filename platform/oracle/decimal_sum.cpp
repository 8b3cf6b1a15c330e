// Exact decimal sums on a scaled 128-bit integer.
#include "platform/oracle/decimal_sum.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <string>

#include "platform/oracle/decimal_digits.h"

namespace ora {

namespace {

__extension__ typedef __int128 Units;
__extension__ typedef unsigned __int128 Magnitude;

// Beyond this many decimals the values are not those of a NUMBER(p,s) column.
constexpr int kMaximumScale = 30;

Units unitsOf(const DecimalSum& sum) {
    Units units;
    std::memcpy(&units, sum.units, sizeof units);
    return units;
}

bool scaled(Units& units, int places) {
    for (; places > 0; --places)
        if (__builtin_mul_overflow(units, 10, &units))
            return false;
    return true;
}

void add(DecimalSum& sum, Units units, int scale, int sign) {
    Units total = unitsOf(sum);
    if (sum.inexact)
        return;
    if (scale > kMaximumScale || !scaled(units, sum.scale - scale) ||
        !scaled(total, scale - sum.scale)) {
        sum.inexact = true;
        return;
    }
    if (scale > sum.scale)
        sum.scale = scale;
    sum.inexact = sign > 0 ? __builtin_add_overflow(total, units, &total)
                           : __builtin_sub_overflow(total, units, &total);
    std::memcpy(sum.units, &total, sizeof total);
}

}  // namespace

void accumulate(DecimalSum& sum, double value, int sign) {
    sum.binary += sign * value;
    sum.count += sign;
    const Decimal d = toDecimal(value);
    Units units = 0;
    for (char digit : d.digits)
        units = units * 10 + (digit - '0');
    int scale = static_cast<int>(d.digits.size()) - d.point;
    if (scale < 0) {
        if (!scaled(units, -scale))
            sum.inexact = true;
        scale = 0;
    }
    add(sum, d.negative ? -units : units, scale, sign);
}

void accumulate(DecimalSum& sum, long long value, int sign) {
    sum.binary += sign * static_cast<double>(value);
    sum.count += sign;
    add(sum, value, 0, sign);
}

double sumValue(const DecimalSum& sum) {
    if (sum.inexact)
        return significantDigits(sum.binary);
    const Units units = unitsOf(sum);
    Magnitude magnitude = units < 0 ? -static_cast<Magnitude>(units) : units;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude);
    const std::string text = (units < 0 ? "-" : "") + digits + "e" + std::to_string(-sum.scale);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool wholeSum(const DecimalSum& sum, long long& out) {
    Units unit = 1;
    if (sum.inexact || !scaled(unit, sum.scale))
        return false;
    const Units units = unitsOf(sum);
    if (units % unit != 0)
        return false;
    const Units whole = units / unit;
    if (whole > std::numeric_limits<long long>::max() ||
        whole < std::numeric_limits<long long>::min())
        return false;
    out = static_cast<long long>(whole);
    return true;
}

}  // namespace ora
