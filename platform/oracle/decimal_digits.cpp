// Decimal digits of doubles, read through std::to_chars and written back through from_chars.
#include "platform/oracle/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ora {

std::string scientificText(double value) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    return std::string(buffer, end);
}

Decimal toDecimal(double value) {
    Decimal d;
    if (value == 0 || !std::isfinite(value))
        return d;
    if (heldAsInteger(value))
        return decimalOfInteger(static_cast<long long>(value));
    d.negative = value < 0;
    const std::string text = scientificText(std::fabs(value));
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    mantissa.erase(1, 1);  // drop the point
    while (!mantissa.empty() && mantissa.back() == '0')
        mantissa.pop_back();
    d.digits = mantissa;
    d.point = exponent + 1;
    return d;
}

Decimal decimalOfInteger(long long value) {
    Decimal d;
    if (value == 0)
        return d;
    d.negative = value < 0;
    char buffer[24];
    const char* const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    const char* const first = buffer + (d.negative ? 1 : 0);
    d.digits.assign(first, end);
    d.point = static_cast<int>(d.digits.size());
    while (d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

void roundDigits(Decimal& d, int places) {
    const int keep = d.point + places;
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[i];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.negative = false;
}

double significantDigits(double value) {
    const double rounded = std::isfinite(value) ? fromDecimal(toDecimal(value)) : value;
    return std::isfinite(rounded) ? rounded : value;
}

double fromDecimal(const Decimal& d) {
    if (d.digits.empty())
        return 0;
    const std::string text = "0." + d.digits + "e" + std::to_string(d.point);
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec ==
        std::errc::result_out_of_range)
        value = d.point > 0 ? std::numeric_limits<double>::infinity() : 0;
    return d.negative ? -value : value;
}

}  // namespace ora
