// Conversions of server values (see values.h).
#include "platform/db/values.h"

#include "platform/db/errors.h"

namespace db {

double numberOf(const ora::Value& value, const std::string& name, const FormatSettings& settings) {
    switch (value.kind()) {
        case ora::Kind::Null:
            return 0;
        case ora::Kind::Number:
            return value.number();
        case ora::Kind::Date:
            return value.date().days;
        case ora::Kind::Text:
            return StrToFloat(std::string(value.text()), settings);
        case ora::Kind::Blob:
            break;
    }
    throw EDatabaseError("Invalid type conversion for '" + name + "'");
}

double daysOf(const ora::Value& value, const std::string& name, const FormatSettings& settings) {
    if (value.kind() == ora::Kind::Text)
        return StrToDateTime(std::string(value.text()), settings);
    return numberOf(value, name, settings);
}

std::string textOf(const ora::Value& value, const FormatSettings& settings) {
    switch (value.kind()) {
        case ora::Kind::Null:
            return {};
        case ora::Kind::Number:
            return FloatToStr(value.number(), settings);
        case ora::Kind::Text:
            return std::string(value.text());
        case ora::Kind::Date:
            return DateTimeToStr(value.date().days, settings);
        case ora::Kind::Blob:
            return std::string(value.blob().begin(), value.blob().end());
    }
    return {};
}

}  // namespace db
