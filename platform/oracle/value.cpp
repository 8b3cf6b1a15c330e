// The text of a value for people: what a diagnostic or a failed test prints of it.
#include "platform/oracle/value.h"

#include <charconv>
#include <exception>
#include <ostream>

#include "platform/oracle/formats.h"

namespace ora {

namespace {

// The shortest text that reads back as the same double: two numbers that differ print apart.
std::string exactNumber(double number) {
    char text[32];
    const auto [end, failure] = std::to_chars(text, text + sizeof text, number);
    return failure == std::errc() ? std::string(text, end) : std::string("?");
}

}  // namespace

// A day the calendar cannot write (before year 1, after 9999, not a number) prints its count alone.
std::ostream& operator<<(std::ostream& out, const Date& date) {
    std::string day;
    try {
        day = formatDate(date.days, "YYYY-MM-DD HH24:MI:SS", NlsSettings()) + " ";
    } catch (const std::exception&) {
        day = "beyond the calendar ";
    }
    return out << "date " << day << "(" << exactNumber(date.days) << ")";
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
    switch (value.kind()) {
        case Kind::Null:
            return out << "null";
        case Kind::Number:
            if (const std::optional<long long> whole = value.wholeNumber())
                return out << "number " << std::to_string(*whole);
            return out << "number " << exactNumber(value.number());
        case Kind::Text:
            return out << "text \"" << value.text() << "\"";
        case Kind::Date:
            return out << value.date();
        case Kind::Blob:
            return out << "blob of " << std::to_string(value.blob().size()) << " bytes";
    }
    return out;
}

}  // namespace ora
