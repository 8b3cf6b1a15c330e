// A double's decimal digits, rounded on them rather than on its binary value, the same under
// every process locale.
#pragma once

#include <cmath>
#include <string>

namespace ora {

// Below this magnitude a whole double is exactly the integer it stands for, and is held as one.
inline constexpr double kExactWhole = 9.0e15;
inline bool heldAsInteger(double value) {
    return value == std::trunc(value) && std::fabs(value) < kExactWhole;
}

// A value's decimal digits and the position of the point.
struct Decimal {
    bool negative = false;
    std::string digits;  // without leading or trailing zeros; empty for zero
    int point = 0;       // digits before the decimal point (may be negative or beyond the digits)
};

// "d.dddddddddddddde+xx": 15 significant digits.
std::string scientificText(double value);
// Every digit of a whole number below kExactWhole, else 15 significant digits (no binary noise);
// zero for a value that is not finite.
Decimal toDecimal(double value);
Decimal decimalOfInteger(long long value);  // every digit of the value
// The nearest double; an infinity beyond the range of a double, zero below it.
double fromDecimal(const Decimal& d);
// Rounds the digits to `places` after the point, half away from zero.
void roundDigits(Decimal& d, int places);
// The value on its 15 significant decimal digits, as a decimal NUMBER holds it:
// 0.30000000000000004 gives 0.3; the value itself where its digits rounded up pass the largest
// double.
double significantDigits(double value);

}  // namespace ora
