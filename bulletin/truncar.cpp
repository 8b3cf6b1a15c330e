// Amounts cut to whole cents in exact decimal.
#include "bulletin/truncar.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// Every double's fraction has at most 1074 decimal places, so this many print it exactly.
constexpr int kExactFractionDigits = 1074;

}  // namespace

double Truncar(double Valor) {
    if (!std::isfinite(Valor))
        return Valor;
    const double magnitude = std::fabs(Valor);
    const double whole = std::trunc(magnitude);
    const double fraction = magnitude - whole;  // exact: no bits below the fraction's are lost
    char digits[kExactFractionDigits + 8];
    const auto written = std::to_chars(digits, digits + sizeof digits, fraction,
                                       std::chars_format::fixed, kExactFractionDigits);
    // "0." and the fraction's digits: the first two are the cents; the 0.0001 added to
    // fraction x 100 carries into them exactly when the next four digits are all nines.
    const std::string_view text(digits, static_cast<std::size_t>(written.ptr - digits));
    int cents = (text[2] - '0') * 10 + (text[3] - '0');
    if (text.substr(4, 4) == "9999")
        ++cents;
    return std::copysign(whole + cents / 100.0, Valor);
}
