// Oracle's conversions between numbers, dates and text: TO_CHAR with number and date formats,
// TO_DATE, TO_NUMBER, the default text of a number, and decimal rounding (half away from zero).
#pragma once

#include <string>
#include <string_view>

#include "platform/oracle/decimal_digits.h"

namespace ora {

struct NlsSettings {
    std::string dateFormat = "DD/MM/YYYY";
    std::string dateLanguage = "AMERICAN";  // or "BRAZILIAN PORTUGUESE"
};

// Whether dates are written and read in the language of this upper-case name: English
// (AMERICAN, ENGLISH) or Portuguese (PORTUGUESE, BRAZILIAN PORTUGUESE).
bool isDateLanguage(const std::string& name);

// The decimal and group separators that the number format elements D and G print.
struct NumericCharacters {
    char decimal = '.';
    char group = ',';
};

std::string numberToText(double value);  // 0.5 gives ".5", 7 gives "7"
// TO_CHAR with a number format; raises ORA-01481 for an invalid model.
std::string formatNumber(double value, const std::string& format,
                         NumericCharacters characters = {});
std::string formatNumber(const Decimal& value, const std::string& format,
                         NumericCharacters characters = {});
std::string formatDate(double days, const std::string& format,
                       const NlsSettings& nls);  // ORA-01821
double parseDate(const std::string& text, const std::string& format, const NlsSettings& nls);
bool isNumberFormat(const std::string& format);
// A text read as a number on its 15 significant digits, as a number literal is; raises ORA-01722.
double parseNumber(const std::string& text);
// A text that is a whole number of 64 bits in any decimal form (" -12 ", "+7", "5.0", "9.2e18"),
// read exactly; false for another.
bool readInteger(std::string_view text, long long& value);
// TO_NUMBER with a format model: the text read by the model's elements, those of formatNumber,
// D and G as `characters` say, as a plain decimal literal ("-1234.5"); raises ORA-01722 for a
// text the model does not fit, ORA-01481 for an invalid model.
std::string numberTextOfFormat(const std::string& text, const std::string& format,
                               NumericCharacters characters = {});
// A plain decimal literal ("-1.5", "2e3"), read the same under every process locale; raises
// ORA-01722, or ORA-01426 beyond the range of a double.
double readDecimalLiteral(std::string_view text);

double roundDecimal(double value, int places);     // half away from zero, on the decimal digits
double truncateDecimal(double value, int places);  // toward zero
double truncateDate(double days, const std::string& unit);  // raises ORA-01899

}  // namespace ora
