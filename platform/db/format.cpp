// Formatting and reading of numbers and dates for people (see format.h).
#include "platform/db/format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/db/errors.h"
#include "platform/db/text.h"
#include "platform/oracle/calendar.h"
#include "platform/oracle/decimal_digits.h"

namespace db {

FormatSettings& formatSettings() {
    static FormatSettings settings;
    return settings;
}

namespace {

// 15 significant digits of |value| split at the decimal point, rounded half away from zero to
// `decimals` fraction digits.
void decimalDigits(double value, int decimals, std::string& whole, std::string& fraction) {
    ora::Decimal d = ora::toDecimal(value);
    ora::roundDigits(d, decimals);
    const std::string& digits = d.digits;
    if (d.point <= 0) {
        whole = '0';
        fraction =
            digits.empty() ? "" : std::string(static_cast<std::size_t>(-d.point), '0') + digits;
    } else if (d.point >= static_cast<int>(digits.size())) {
        whole = digits + std::string(static_cast<std::size_t>(d.point) - digits.size(), '0');
        fraction.clear();
    } else {
        whole = digits.substr(0, static_cast<std::size_t>(d.point));
        fraction = digits.substr(static_cast<std::size_t>(d.point));
    }
    fraction.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
}

std::vector<std::string> splitSections(const std::string& format) {
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : format) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

struct Picture {
    std::string prefix, suffix;
    int wholeZeros = 0, fractionZeros = 0, fractionDigits = 0;
    bool thousands = false, placeholders = false;
};

Picture readPicture(const std::string& section) {
    Picture picture;
    bool inFraction = false;
    char quote = 0;
    for (char c : section) {
        std::string& literal = picture.placeholders ? picture.suffix : picture.prefix;
        if (quote) {
            if (c == quote) {
                quote = 0;
            } else {
                literal += c;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '0' || c == '#') {
            picture.placeholders = true;
            picture.suffix.clear();
            if (inFraction) {
                ++picture.fractionDigits;
                if (c == '0')
                    picture.fractionZeros = picture.fractionDigits;
            } else if (c == '0') {
                ++picture.wholeZeros;
            }
        } else if (c == '.' && !inFraction) {
            inFraction = true;
        } else if (c == ',' && !inFraction) {
            picture.thousands = true;
        } else {
            literal += c;
        }
    }
    return picture;
}

std::string groupThousands(const std::string& digits, char separator) {
    std::string grouped;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, ++count) {
        if (count > 0 && count % 3 == 0)
            grouped.insert(grouped.begin(), separator);
        grouped.insert(grouped.begin(), *it);
    }
    return grouped;
}

std::string formatWith(const Picture& picture, double value, bool withSign,
                       const FormatSettings& settings) {
    if (!picture.placeholders)
        return picture.prefix;
    std::string whole, fraction;
    decimalDigits(value, picture.fractionDigits, whole, fraction);
    bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    while (static_cast<int>(fraction.size()) > picture.fractionZeros && !fraction.empty() &&
           fraction.back() == '0')
        fraction.pop_back();
    if (whole == "0" && picture.wholeZeros == 0)
        whole.clear();
    if (static_cast<int>(whole.size()) < picture.wholeZeros)
        whole.insert(0, static_cast<std::size_t>(picture.wholeZeros) - whole.size(), '0');
    if (picture.thousands)
        whole = groupThousands(whole, settings.ThousandSeparator);
    std::string text = picture.prefix;
    if (withSign && value < 0 && !zero)
        text += '-';
    text += whole;
    if (!fraction.empty())
        text += settings.DecimalSeparator + fraction;
    return text + picture.suffix;
}

bool roundsToZero(const Picture& picture, double value) {
    std::string whole, fraction;
    decimalDigits(value, picture.fractionDigits, whole, fraction);
    return whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
}

struct Moment {
    int year, month, day, hour, minute, second, millisecond;
};

Moment decode(double days) {
    double whole = std::trunc(days);
    long long ms = std::llround(std::fabs(days - whole) * 86400000.0);
    if (ms >= 86400000) {
        ms -= 86400000;
        whole += days < 0 ? -1 : 1;
    }
    Moment m{};
    DecodeDate(whole, m.year, m.month, m.day);
    m.hour = static_cast<int>(ms / 3600000);
    m.minute = static_cast<int>(ms / 60000 % 60);
    m.second = static_cast<int>(ms / 1000 % 60);
    m.millisecond = static_cast<int>(ms % 1000);
    return m;
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string padded(int value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

bool readInt(const std::string& text, std::size_t& pos, int& value) {
    std::size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
        ++pos;
    if (pos == start || pos - start > 4)
        return false;
    value = std::atoi(text.substr(start, pos - start).c_str());
    return true;
}

}  // namespace

std::string FloatToStr(double value, const FormatSettings& settings) {
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (auto& c : text)
        if (c == '.')
            c = settings.DecimalSeparator;
    return text;
}

double StrToFloat(const std::string& text, const FormatSettings& settings) {
    std::string number = trim(text);
    const char separator = settings.DecimalSeparator;
    bool valid = !number.empty() && (separator == '.' || number.find('.') == std::string::npos);
    for (auto& c : number)
        if (c == separator)
            c = '.';
    if (!number.empty() && number[0] == '+')
        number.erase(0, 1);
    double value = 0;
    if (valid) {
        auto result = std::from_chars(number.data(), number.data() + number.size(), value);
        valid = result.ec == std::errc() && result.ptr == number.data() + number.size();
    }
    if (!valid)
        throw EDatabaseError("'" + text + "' is not a valid floating point value");
    return value;
}

std::string FormatFloat(const std::string& format, double value, const FormatSettings& settings) {
    if (format.empty())
        return FloatToStr(value, settings);
    auto sections = splitSections(format);
    Picture positive = readPicture(sections[0]);
    if (sections.size() >= 3 && !sections[2].empty() && roundsToZero(positive, value))
        return formatWith(readPicture(sections[2]), 0, false, settings);
    if (value < 0 && sections.size() >= 2 && !sections[1].empty())
        return formatWith(readPicture(sections[1]), value, false, settings);
    return formatWith(positive, value, true, settings);
}

double EncodeDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > ora::daysInMonth(year, month))
        throw EDatabaseError("Invalid argument to date encode");
    return static_cast<double>(ora::dayNumberOf(year, month, day));
}

void DecodeDate(double days, int& year, int& month, int& day) {
    ora::civilOfDayNumber(static_cast<long long>(std::trunc(days)), year, month, day);
}

std::string FormatDateTime(const std::string& format, double days, const FormatSettings& settings) {
    const Moment m = decode(days);
    std::string text;
    bool afterHour = false;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        const char lower = lowerAscii(c);
        std::size_t run = 1;
        while (i + run < format.size() && lowerAscii(format[i + run]) == lower)
            ++run;
        if (c == '"' || c == '\'') {
            auto end = format.find(c, i + 1);
            if (end == std::string::npos)
                end = format.size();
            text += format.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        switch (lower) {
            case 'd':
                text += padded(m.day, run >= 2 ? 2 : 1);
                break;
            case 'y':
                text += run >= 3 ? padded(m.year, 4) : padded(m.year % 100, 2);
                break;
            case 'm':
                text += afterHour ? padded(m.minute, run >= 2 ? 2 : 1)
                                  : padded(m.month, run >= 2 ? 2 : 1);
                break;
            case 'h':
                text += padded(m.hour, run >= 2 ? 2 : 1);
                break;
            case 'n':
                text += padded(m.minute, run >= 2 ? 2 : 1);
                break;
            case 's':
                text += padded(m.second, run >= 2 ? 2 : 1);
                break;
            case 'z':
                text += padded(m.millisecond, run >= 3 ? 3 : 1);
                break;
            case 'c':
                text += DateTimeToStr(days, settings);
                break;
            case '/':
                text += std::string(run, settings.DateSeparator);
                break;
            case ':':
                text += std::string(run, settings.TimeSeparator);
                break;
            default:
                text += format.substr(i, run);
                break;
        }
        if (lower == 'h')
            afterHour = true;
        else if (lower != ':' && lower != ' ')
            afterHour = false;
        i += run;
    }
    return text;
}

std::string DateTimeToStr(double days, const FormatSettings& settings) {
    const Moment m = decode(days);
    std::string text = FormatDateTime(settings.ShortDateFormat, days, settings);
    if (m.hour || m.minute || m.second || m.millisecond) {
        text += ' ';
        text += FormatDateTime(settings.LongTimeFormat, days, settings);
    }
    return text;
}

double StrToDateTime(const std::string& text, const FormatSettings& settings) {
    const std::string value = trim(text);
    std::size_t pos = 0;
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    bool valid = readInt(value, pos, day) && pos < value.size() &&
                 value[pos++] == settings.DateSeparator && readInt(value, pos, month) &&
                 pos < value.size() && value[pos++] == settings.DateSeparator &&
                 readInt(value, pos, year);
    if (valid && pos < value.size()) {
        valid = value[pos++] == ' ' && readInt(value, pos, hour) && pos < value.size() &&
                value[pos++] == settings.TimeSeparator && readInt(value, pos, minute);
        if (valid && pos < value.size())
            valid = value[pos++] == settings.TimeSeparator && readInt(value, pos, second) &&
                    pos == value.size();
    }
    valid = valid && hour < 24 && minute < 60 && second < 60;
    if (valid && year < 100)
        year += year < 50 ? 2000 : 1900;
    if (valid && month >= 1 && month <= 12 && day >= 1 && year >= 1 &&
        day <= ora::daysInMonth(year, month))
        return EncodeDate(year, month, day) + (hour * 3600 + minute * 60 + second) / 86400.0;
    throw EDatabaseError("'" + text + "' is not a valid date");
}

}  // namespace db
