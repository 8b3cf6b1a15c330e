// Numbers and dates written for people and read back from them in date and number settings
// ("," decimal, "." thousands, dd/mm/yyyy unless changed), never the process locale: the settings
// given, otherwise the process's. Dates are day counts: days and fractions of a day since
// 30/12/1899.
#pragma once

#include <string>

namespace db {

struct FormatSettings {
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "dd/mm/yyyy";
    std::string LongTimeFormat = "hh:nn:ss";
};

// The process's settings: those of the functions below called without settings of their own, and
// of the fields of every database given none (TDatabase::setFormatSettings).
FormatSettings& formatSettings();

// Shortest text of up to 15 significant digits ("1,5", "-3", "0,333333333333333").
std::string FloatToStr(double value, const FormatSettings& settings = formatSettings());
// Reads a number written with the decimal separator of the settings; EDatabaseError otherwise.
double StrToFloat(const std::string& text, const FormatSettings& settings = formatSettings());

// Picture formats of up to three sections "positive;negative;zero": 0 a digit always written,
// # a digit written when significant, the first . the decimal separator, a , anywhere before it
// groups thousands, text in quotes and any other character written as it stands. Rounds half
// away from zero on the number's 15 significant digits.
std::string FormatFloat(const std::string& format, double value,
                        const FormatSettings& settings = formatSettings());

// d dd m mm yy yyyy h hh n nn s ss z zzz (m after h or hh means minutes), / and : as the
// separators of the settings, c the short date and, when not midnight, the time.
std::string FormatDateTime(const std::string& format, double days,
                           const FormatSettings& settings = formatSettings());
// The short date, and the time when not midnight.
std::string DateTimeToStr(double days, const FormatSettings& settings = formatSettings());
// Reads d/m/y with an optional h:n[:s]; a two-digit year below 50 is 20yy, otherwise 19yy.
double StrToDateTime(const std::string& text, const FormatSettings& settings = formatSettings());

double EncodeDate(int year, int month, int day);  // EDatabaseError for an impossible date
void DecodeDate(double days, int& year, int& month, int& day);

}  // namespace db
