// Oracle's conversions between numbers, dates and text: TO_CHAR with number and date formats,
// TO_DATE, the default text of a number, and decimal rounding (half away from zero).
#pragma once

#include <string>

namespace ora {

struct NlsSettings {
    std::string dateFormat = "DD/MM/YYYY";
    std::string dateLanguage = "AMERICAN";  // or "BRAZILIAN PORTUGUESE"
};

std::string numberToText(double value);                             // 0.5 gives ".5", 7 gives "7"
std::string formatNumber(double value, const std::string& format);  // raises ORA-01481
std::string formatDate(double days, const std::string& format,
                       const NlsSettings& nls);  // ORA-01821
double parseDate(const std::string& text, const std::string& format, const NlsSettings& nls);
bool isNumberFormat(const std::string& format);
double parseNumber(const std::string& text);  // raises ORA-01722

double roundDecimal(double value, int places);     // half away from zero, on the decimal digits
double truncateDecimal(double value, int places);  // toward zero
double truncateDate(double days, const std::string& unit);  // raises ORA-01899

}  // namespace ora
