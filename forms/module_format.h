// User values of filters in the module's own settings ("," decimal, "." thousands, dd/mm/yyyy),
// never the host's nor the process locale, and the locale-free number text written into SQL.
#pragma once

#include <QString>
#include <optional>

// A number as a person types it: optional sign, digits with optional thousand groups, optional
// decimal part ("-1.234,5", "12", "0,25"). Anything else (exponents, blanks inside, letters,
// badly placed groups) gives nothing.
std::optional<double> parseModuleNumber(const QString& text);

// A date typed as d/m/y (a two-digit year in 1950 to 2049), written back as dd/mm/yyyy; nothing
// when it is not a real date.
std::optional<QString> moduleDateText(const QString& text);

// The shortest text that reads back as the same double, "." decimal, never an exponent.
QString sqlNumberLiteral(double value);
