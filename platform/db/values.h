// Conversions of server values for fields: a value read as a number, a day count or text, in the
// date and number settings given.
#pragma once

#include <string>

#include "platform/db/format.h"
#include "platform/oracle/value.h"

namespace db {

// Null gives 0, a date its day count, text its number; a blob cannot be read as a number.
double numberOf(const ora::Value& value, const std::string& name, const FormatSettings& settings);
// As numberOf, except that text is read as a date.
double daysOf(const ora::Value& value, const std::string& name, const FormatSettings& settings);
// Null gives the empty text; numbers and dates in the settings' formats; a blob its bytes.
std::string textOf(const ora::Value& value, const FormatSettings& settings);

}  // namespace db
