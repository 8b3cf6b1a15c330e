// A double's decimal digits, rounded on them rather than on its binary value, the same under
// every process locale.
#pragma once

#include <string>

namespace ora {

// The value's 15 significant decimal digits (no binary noise) and the position of the point.
struct Decimal {
    bool negative = false;
    std::string digits;  // without leading or trailing zeros; empty for zero
    int point = 0;       // digits before the decimal point (may be negative or beyond the digits)
};

// "d.dddddddddddddde+xx": 15 significant digits.
std::string scientificText(double value);
Decimal toDecimal(double value);  // zero for a value that is not finite
double fromDecimal(const Decimal& d);
// Rounds the digits to `places` after the point, half away from zero.
void roundDigits(Decimal& d, int places);
// The value on its 15 significant decimal digits, as a decimal NUMBER holds it:
// 0.30000000000000004 gives 0.3.
double significantDigits(double value);

}  // namespace ora
