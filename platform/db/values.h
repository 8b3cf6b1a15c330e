// Conversions of server values for fields and parameters: a value read as a number, a day count
// or text, in the module's formats.
#pragma once

#include <string>

#include "platform/oracle/value.h"

namespace db {

// Null gives 0, a date its day count, text its number; a blob cannot be read as a number.
double numberOf(const ora::Value& value, const std::string& name);
// As numberOf, except that text is read as a date.
double daysOf(const ora::Value& value, const std::string& name);
// Null gives the empty text; numbers and dates in the module's formats; a blob its bytes.
std::string textOf(const ora::Value& value);

}  // namespace db
