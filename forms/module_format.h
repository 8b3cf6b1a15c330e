// The module's own number and date settings for people ("," decimal, "." thousands, dd/mm/yyyy),
// independent of the process locale, and the locale-free number text used in SQL.
#pragma once

#include <QString>
#include <optional>

inline constexpr QChar kModuleDecimalSeparator = u',';
inline constexpr QChar kModuleThousandSeparator = u'.';
inline constexpr QChar kModuleDateSeparator = u'/';

// A number as a person types it: optional sign, digits with optional thousand groups, optional
// decimal part ("-1.234,5", "12", "0,25"). Anything else (exponents, blanks inside, letters,
// badly placed groups) gives nothing.
std::optional<double> parseModuleNumber(const QString& text);

// The number with `decimals` digits after the decimal separator, grouped in thousands when asked.
QString formatModuleNumber(double value, int decimals, bool thousandGroups);

// A calendar date typed as d/m/yyyy (one or two digits for day and month); nothing when it is not
// a real date.
struct CalendarDate {
    int year;
    int month;
    int day;
};
std::optional<CalendarDate> parseModuleDate(const QString& text);
QString formatModuleDate(const CalendarDate& date);  // dd/mm/yyyy

// The shortest text that reads back as the same double, "." decimal, never an exponent.
QString sqlNumberLiteral(double value);
