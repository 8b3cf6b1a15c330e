// Number and date format models of TO_CHAR and TO_DATE, as Oracle reads them.
#include "platform/oracle/formats.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/oracle/calendar.h"
#include "platform/oracle/decimal_digits.h"
#include "platform/oracle/server.h"
#include "platform/oracle/text.h"

namespace ora {

namespace {

// The digit at position `index` counted from the point (0 = first digit before it, 1 = second
// before it ...; -1 = first after it).
char digitAt(const Decimal& d, int fromPoint) {
    const int i = d.point - 1 - fromPoint;
    if (i < 0 || i >= static_cast<int>(d.digits.size()))
        return '0';
    return d.digits[i];
}

const char* const kMonthsEn[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                 "MAY",       "JUNE",     "JULY",     "AUGUST",
                                 "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
const char* const kMonthsPt[] = {"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                                 "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                                 "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};
const char* const kDaysEn[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                               "THURSDAY", "FRIDAY", "SATURDAY"};
const char* const kDaysPt[] = {"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                               "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};

// A month's or day's abbreviation: its first three characters ("SÁB", "MAR").
std::string abbreviated(const std::string& name) {
    return substring(name, 1, 3);
}

bool portuguese(const NlsSettings& nls) {
    return nls.dateLanguage.find("PORTUGUESE") != std::string::npos;
}

const char* const kDateLanguages[] = {"AMERICAN", "ENGLISH", "PORTUGUESE", "BRAZILIAN PORTUGUESE"};

// Upper-case ASCII letters keep their case pattern from the format element ("Month", "MONTH").
std::string applyCase(const std::string& upperName, const std::string& element) {
    const bool allUpper =
        std::isupper(static_cast<unsigned char>(element[0])) &&
        (element.size() < 2 || std::isupper(static_cast<unsigned char>(element[1])));
    const bool capital = std::isupper(static_cast<unsigned char>(element[0]));
    std::string out = upperName;
    if (allUpper)
        return out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (std::isupper(c) && !(capital && i == 0))
            out[i] = static_cast<char>(std::tolower(c));
    }
    // Accented capitals (two-byte UTF-8 in the Latin-1 range) lower by setting bit 0x20.
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (static_cast<unsigned char>(out[i]) == 0xC3 && i > 0)
            out[i + 1] = static_cast<char>(out[i + 1] | 0x20);
    }
    return out;
}

std::string pad(std::string s, std::size_t width) {
    while (characterCount(s) < width)
        s += ' ';
    return s;
}

const char* const kDateElements[] = {
    "SSSSS", "MONTH", "SYYYY", "YYYY", "RRRR", "HH24", "HH12", "A.M.", "P.M.", "YYY",
    "MON",   "DAY",   "DDD",   "YY",   "RR",   "MM",   "DD",   "DY",   "HH",   "MI",
    "SS",    "AM",    "PM",    "FM",   "FX",   "Y",    "D",    "Q",    "J"};

// The next element of a date format at `pos`, or empty when none matches.
std::string dateElementAt(const std::string& format, std::size_t pos) {
    for (const char* element : kDateElements) {
        const std::size_t n = std::char_traits<char>::length(element);
        if (upperAscii(format.substr(pos, n)) == element)
            return format.substr(pos, n);
    }
    return {};
}

bool isDateSeparator(char c) {
    return std::string("-/,.;: ").find(c) != std::string::npos;
}

// A date format cut into its pieces: quoted texts, separators and elements as written.
struct DatePiece {
    enum Kind { Quoted, Separator, Element } kind;
    std::string text;
};

std::vector<DatePiece> datePieces(const std::string& format) {
    std::vector<DatePiece> pieces;
    for (std::size_t pos = 0; pos < format.size();) {
        const char c = format[pos];
        if (c == '"') {
            const std::size_t end = format.find('"', pos + 1);
            if (end == std::string::npos)
                throw Error(1821, "date format not recognized");
            pieces.push_back({DatePiece::Quoted, format.substr(pos + 1, end - pos - 1)});
            pos = end + 1;
        } else if (isDateSeparator(c)) {
            pieces.push_back({DatePiece::Separator, std::string(1, c)});
            ++pos;
        } else {
            const std::string element = dateElementAt(format, pos);
            if (element.empty())
                throw Error(1821, "date format not recognized");
            pieces.push_back({DatePiece::Element, element});
            pos += element.size();
        }
    }
    return pieces;
}

}  // namespace

std::string numberToText(double value) {
    if (!std::isfinite(value))
        return value > 0 ? "~" : "-~";
    Decimal d = toDecimal(value);
    if (d.digits.empty())
        return "0";
    std::string out = d.negative ? "-" : "";
    if (d.point > 40 || d.point < -40) {
        std::string text = scientificText(value);
        text[text.find('e')] = 'E';
        return text;
    }
    if (d.point <= 0) {
        out += '.';
        out += std::string(-d.point, '0') + d.digits;
    } else if (d.point >= static_cast<int>(d.digits.size())) {
        out += d.digits + std::string(d.point - d.digits.size(), '0');
    } else {
        out += d.digits.substr(0, d.point) + "." + d.digits.substr(d.point);
    }
    return out;
}

bool isNumberFormat(const std::string& format) {
    std::string f = upperAscii(format);
    if (f.rfind("FM", 0) == 0)
        f = f.substr(2);
    if (f.empty())
        return false;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (std::string("09,.GD$SLB").find(c) != std::string::npos)
            continue;
        if (f.compare(i, 2, "MI") == 0 || f.compare(i, 2, "PR") == 0) {
            ++i;
            continue;
        }
        return false;
    }
    return f.find_first_of("09") != std::string::npos;
}

namespace {

// A number format model's elements: FM, a leading or trailing sign (S, MI), $, then the digits
// (0, 9) and group separators (",", G) before the point (".", D) and the digits after it.
struct NumberFormat {
    bool fillMode = false, leadingSign = false, trailingSign = false, trailingMinus = false,
         dollar = false, point = false;
    bool decimalElement = false;  // the point written D, which prints the decimal character
    std::string intPart, fracPart;
};

NumberFormat readNumberFormat(const std::string& rawFormat) {
    NumberFormat f;
    std::string format = upperAscii(rawFormat);
    if (format.rfind("FM", 0) == 0) {
        f.fillMode = true;
        format = format.substr(2);
    }
    if (!format.empty() && format[0] == 'S') {
        f.leadingSign = true;
        format = format.substr(1);
    } else if (format.size() > 1 && format.back() == 'S') {
        f.trailingSign = true;
        format.pop_back();
    } else if (format.size() > 2 && format.compare(format.size() - 2, 2, "MI") == 0) {
        f.trailingMinus = true;
        format.resize(format.size() - 2);
    }
    if (!format.empty() && format[0] == '$') {
        f.dollar = true;
        format = format.substr(1);
    }
    const std::size_t pointAt = format.find_first_of(".D");
    f.point = pointAt != std::string::npos;
    f.decimalElement = f.point && format[pointAt] == 'D';
    f.intPart = format.substr(0, pointAt);
    f.fracPart = f.point ? format.substr(pointAt + 1) : "";
    for (char c : f.intPart)
        if (std::string("09,G").find(c) == std::string::npos)
            throw Error(1481, "invalid number format model");
    for (char c : f.fracPart)
        if (c != '0' && c != '9')
            throw Error(1481, "invalid number format model");
    if (f.intPart.empty() && f.fracPart.empty())
        throw Error(1481, "invalid number format model");
    return f;
}

bool isGroupSeparator(char element) {
    return element == ',' || element == 'G';
}

// The width of the text a model gives: its elements, and a place for the sign unless it has one.
std::size_t numberWidth(const NumberFormat& model, const std::string& rawFormat) {
    return rawFormat.size() - (model.fillMode ? 2 : 0) +
           (model.leadingSign || model.trailingSign || model.trailingMinus ? 0 : 1);
}

}  // namespace

std::string formatNumber(double value, const std::string& rawFormat, NumericCharacters characters) {
    if (!std::isfinite(value))
        return std::string(numberWidth(readNumberFormat(rawFormat), rawFormat), '#');
    return formatNumber(toDecimal(value), rawFormat, characters);
}

std::string formatNumber(const Decimal& value, const std::string& rawFormat,
                         NumericCharacters characters) {
    const NumberFormat model = readNumberFormat(rawFormat);
    const auto& [fillMode, leadingSign, trailingSign, trailingMinus, dollar, point, decimalElement,
                 intPart, fracPart] = model;
    const std::size_t width = numberWidth(model, rawFormat);
    Decimal d = value;
    roundDigits(d, static_cast<int>(fracPart.size()));
    int intDigits = 0;
    for (char c : intPart)
        intDigits += c == '0' || c == '9';
    const int needed = std::max(d.point, 0);
    if (needed > intDigits)
        return std::string(width, '#');

    // The integer positions, right to left.
    const std::size_t firstZero = intPart.find('0');
    int fromPoint = 0;
    bool anyDigitShown = false;
    std::string intText(intPart.size(), ' ');
    int leftmostShown = static_cast<int>(intPart.size());
    for (int i = static_cast<int>(intPart.size()) - 1; i >= 0; --i) {
        const char f = intPart[i];
        if (f == ',' || f == 'G')
            continue;
        const bool hasDigit = fromPoint < needed;
        const bool forced =
            firstZero != std::string::npos && static_cast<std::size_t>(i) >= firstZero;
        if (hasDigit || forced) {
            intText[i] = digitAt(d, fromPoint);
            leftmostShown = i;
            anyDigitShown = true;
        }
        ++fromPoint;
    }
    if (!anyDigitShown && fracPart.empty()) {
        const std::size_t last = intPart.find_last_of("09");
        intText[last] = '0';
        leftmostShown = static_cast<int>(last);
    }
    for (std::size_t i = 0; i < intPart.size(); ++i) {
        if (isGroupSeparator(intPart[i]) && static_cast<int>(i) > leftmostShown)
            intText[i] = intPart[i] == 'G' ? characters.group : ',';
    }
    std::string fracText;
    for (std::size_t i = 0; i < fracPart.size(); ++i)
        fracText += digitAt(d, -1 - static_cast<int>(i));
    if (fillMode) {
        std::size_t keep = fracText.size();
        while (keep > 0 && fracPart[keep - 1] == '9' && fracText[keep - 1] == '0')
            --keep;
        fracText.resize(keep);
    }
    const std::size_t firstShown = intText.find_first_not_of(' ');
    std::string lead = firstShown == std::string::npos ? intText : intText.substr(0, firstShown);
    std::string digits = firstShown == std::string::npos ? "" : intText.substr(firstShown);
    if (dollar)
        digits = "$" + digits;
    if (point)
        digits += (decimalElement ? characters.decimal : '.') + fracText;
    // Of one character at most, assigned as one: GCC 12 at -O3 takes a literal assigned to a text
    // for an overlapping copy (-Wrestrict).
    std::string sign;
    if (leadingSign)
        sign = d.negative ? '-' : '+';
    else if (d.negative && !trailingSign && !trailingMinus)
        sign = '-';
    else if (!trailingSign && !trailingMinus && !fillMode)
        sign = ' ';
    std::string out = (fillMode ? "" : lead) + sign + digits;
    if (trailingSign)
        out += d.negative ? "-" : "+";
    if (trailingMinus)
        out += d.negative ? "-" : (fillMode ? "" : " ");
    return out;
}

bool isDateLanguage(const std::string& name) {
    return std::find(std::begin(kDateLanguages), std::end(kDateLanguages), name) !=
           std::end(kDateLanguages);
}

std::string formatDate(double days, const std::string& format, const NlsSettings& nls) {
    const DateFields f = splitDate(days);
    const bool pt = portuguese(nls);
    std::string out;
    bool fill = false;
    for (const DatePiece& piece : datePieces(format)) {
        if (piece.kind != DatePiece::Element) {
            out += piece.text;
            continue;
        }
        const std::string& element = piece.text;
        const std::string e = upperAscii(element);
        // Zero-padded to the element's width, unless in fill mode.
        auto number = [&](int value, int width) {
            char b[16];
            const std::size_t size =
                static_cast<std::size_t>(std::to_chars(b, b + sizeof b, value).ptr - b);
            if (!fill && size < static_cast<std::size_t>(width))
                out.append(static_cast<std::size_t>(width) - size, '0');
            out.append(b, size);
        };
        if (e == "FM")
            fill = !fill;
        else if (e == "FX") {
        } else if (e == "YYYY" || e == "RRRR" || e == "SYYYY")
            number(f.year, 4);
        else if (e == "YYY")
            number(f.year % 1000, 3);
        else if (e == "YY" || e == "RR")
            number(f.year % 100, 2);
        else if (e == "Y")
            number(f.year % 10, 1);
        else if (e == "MM")
            number(f.month, 2);
        else if (e == "DD")
            number(f.day, 2);
        else if (e == "DDD") {
            DateFields jan{f.year, 1, 1};
            number(static_cast<int>(std::floor(days) - joinDate(jan)) + 1, 3);
        } else if (e == "D")
            number(weekday(days), 1);
        else if (e == "HH24")
            number(f.hour, 2);
        else if (e == "HH" || e == "HH12")
            number(f.hour % 12 == 0 ? 12 : f.hour % 12, 2);
        else if (e == "MI")
            number(f.minute, 2);
        else if (e == "SS")
            number(f.second, 2);
        else if (e == "SSSSS")
            number(f.hour * 3600 + f.minute * 60 + f.second, 5);
        else if (e == "Q")
            number((f.month - 1) / 3 + 1, 1);
        else if (e == "J")
            number(static_cast<int>(std::floor(days)) + 2415019, 7);
        else if (e == "AM" || e == "PM" || e == "A.M." || e == "P.M.") {
            const bool dotted = e.size() == 4;
            std::string marker = f.hour < 12 ? (dotted ? "A.M." : "AM") : (dotted ? "P.M." : "PM");
            if (std::islower(static_cast<unsigned char>(element[0])))
                for (char& ch : marker)
                    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            out += marker;
        } else if (e == "MONTH") {
            const std::string name = applyCase((pt ? kMonthsPt : kMonthsEn)[f.month - 1], element);
            out += fill ? name : pad(name, 9);
        } else if (e == "MON") {
            out += applyCase(abbreviated((pt ? kMonthsPt : kMonthsEn)[f.month - 1]), element);
        } else if (e == "DAY") {
            const std::string name =
                applyCase((pt ? kDaysPt : kDaysEn)[weekday(days) - 1], element);
            out += fill ? name : pad(name, pt ? 13 : 9);
        } else if (e == "DY") {
            out += applyCase(abbreviated((pt ? kDaysPt : kDaysEn)[weekday(days) - 1]), element);
        }
    }
    return out;
}

double parseDate(const std::string& text, const std::string& format, const NlsSettings& nls) {
    const double now = localNow();
    const DateFields today = splitDate(now);
    DateFields f{today.year, today.month, 1, 0, 0, 0};
    bool pm = false, twelveHour = false;
    int dayOfWeek = 0;  // the day a DAY or DY element names, 1 for Sunday
    std::size_t in = 0;
    auto skipSeparators = [&]() {
        while (in < text.size() && !std::isalnum(static_cast<unsigned char>(text[in])) &&
               static_cast<unsigned char>(text[in]) < 0x80)
            ++in;
    };
    auto readNumber = [&](int maxDigits) {
        skipSeparators();
        if (in >= text.size() || !std::isdigit(static_cast<unsigned char>(text[in])))
            throw Error(1858, "a non-numeric character was found where a numeric was expected");
        int value = 0, n = 0;
        while (n < maxDigits && in < text.size() &&
               std::isdigit(static_cast<unsigned char>(text[in]))) {
            value = value * 10 + (text[in++] - '0');
            ++n;
        }
        return value;
    };
    // Names of any case, accented letters too ("março").
    auto readName = [&](const char* const* names, int count, bool abbreviation,
                        const Error& unknown) {
        skipSeparators();
        const std::string rest = upperText(text.substr(in));
        for (int i = 0; i < count; ++i) {
            std::string name = names[i];
            if (abbreviation)
                name = abbreviated(name);
            if (rest.compare(0, name.size(), name) == 0) {
                in += name.size();
                return i + 1;
            }
        }
        throw unknown;
    };
    bool anyElement = false;
    for (const DatePiece& piece : datePieces(format)) {
        if (piece.kind == DatePiece::Separator)
            continue;
        if (piece.kind == DatePiece::Quoted) {
            skipSeparators();
            if (text.compare(in, piece.text.size(), piece.text) != 0)
                throw Error(1861, "literal does not match format string");
            in += piece.text.size();
            continue;
        }
        const std::string& element = piece.text;
        const std::string e = upperAscii(element);
        if (e == "FM" || e == "FX")
            continue;
        skipSeparators();
        if (in >= text.size())
            break;  // the rest of the fields keep their defaults
        anyElement = true;
        if (e == "YYYY" || e == "SYYYY" || e == "RRRR") {
            // A year the text begins with a minus is before Christ, which the dates do not reach.
            if (in > 0 && text[in - 1] == '-' && text.find_first_not_of(' ') == in - 1)
                throw Error(1841, "(full) year must be between -4713 and +9999, and not be 0");
            const std::size_t start = in;
            f.year = readNumber(4);
            if (in - start <= 2 && e == "RRRR")
                f.year += f.year < 50 ? 2000 : 1900;
        } else if (e == "YY")
            f.year = today.year / 100 * 100 + readNumber(2);
        else if (e == "RR") {
            const int yy = readNumber(2);
            f.year = (yy < 50 ? 2000 : 1900) + yy;
        } else if (e == "MM")
            f.month = readNumber(2);
        else if (e == "DD")
            f.day = readNumber(2);
        else if (e == "HH24")
            f.hour = readNumber(2);
        else if (e == "HH" || e == "HH12") {
            f.hour = readNumber(2);
            twelveHour = true;
        } else if (e == "MI")
            f.minute = readNumber(2);
        else if (e == "SS")
            f.second = readNumber(2);
        else if (e == "MONTH" || e == "MON") {
            const bool pt = portuguese(nls);
            f.month = readName(pt ? kMonthsPt : kMonthsEn, 12, e == "MON",
                               Error(1843, "not a valid month"));
        } else if (e == "DAY" || e == "DY") {
            dayOfWeek = readName(portuguese(nls) ? kDaysPt : kDaysEn, 7, e == "DY",
                                 Error(1846, "not a valid day of the week"));
        } else if (e == "AM" || e == "PM" || e == "A.M." || e == "P.M.") {
            const std::string rest = upperAscii(text.substr(in, 4));
            pm = rest[0] == 'P';
            in += rest.size() >= 4 && rest[1] == '.' ? 4 : 2;
            twelveHour = true;
        } else {
            throw Error(1821, "date format not recognized");
        }
    }
    skipSeparators();
    if (in < text.size())
        throw Error(1830, "date format picture ends before converting entire input string");
    if (!anyElement && !text.empty())
        throw Error(1840, "input value not long enough for date format");
    if (twelveHour) {
        if (f.hour < 1 || f.hour > 12)
            throw Error(1849, "hour must be between 1 and 12");
        f.hour = f.hour % 12 + (pm ? 12 : 0);
    }
    if (f.year == 0)
        throw Error(1841, "(full) year must be between -4713 and +9999, and not be 0");
    if (f.month < 1 || f.month > 12)
        throw Error(1843, "not a valid month");
    // A day no month has, and a day of the month that this month lacks (31/04, 29/02/2025).
    if (f.day < 1 || f.day > 31)
        throw Error(1847, "day of month must be between 1 and last day of month");
    if (!validDay(f.year, f.month, f.day))
        throw Error(1839, "date not valid for month specified");
    if (f.hour > 23)
        throw Error(1850, "hour must be between 0 and 23");
    if (f.minute > 59)
        throw Error(1851, "minutes must be between 0 and 59");
    if (f.second > 59)
        throw Error(1852, "seconds must be between 0 and 59");
    const double days = joinDate(f);
    if (dayOfWeek && weekday(days) != dayOfWeek)
        throw Error(1835, "day of week conflicts with Julian date");
    return days;
}

std::string numberTextOfFormat(const std::string& text, const std::string& format,
                               NumericCharacters characters) {
    const NumberFormat model = readNumberFormat(format);
    const auto invalid = [] { throw Error(1722, "invalid number"); };
    std::string_view in = text;
    // The blanks TO_CHAR puts before a number, and its sign where the model puts it.
    in.remove_prefix(std::min(in.find_first_not_of(' '), in.size()));
    bool negative = false;
    if (model.leadingSign || model.trailingSign) {
        const char sign = in.empty() ? ' ' : model.leadingSign ? in.front() : in.back();
        if (sign != '+' && sign != '-')
            invalid();
        negative = sign == '-';
        model.leadingSign ? in.remove_prefix(1) : in.remove_suffix(1);
    } else if (model.trailingMinus) {
        const char sign = in.empty() ? '+' : in.back();
        if (sign == '-' || sign == ' ')
            in.remove_suffix(1);
        else if (!model.fillMode)
            invalid();
        negative = sign == '-';
    } else if (!in.empty() && in.front() == '-') {
        negative = true;
        in.remove_prefix(1);
    }
    if (model.dollar) {
        if (in.empty() || in.front() != '$')
            invalid();
        in.remove_prefix(1);
    }
    // A model without a point reads none: a group character that is "." is no point there.
    const std::size_t pointAt = model.point
                                    ? in.find(model.decimalElement ? characters.decimal : '.')
                                    : std::string_view::npos;
    const std::string_view whole = in.substr(0, pointAt);
    const std::string_view fraction =
        pointAt == std::string_view::npos ? std::string_view() : in.substr(pointAt + 1);
    if (fraction.size() > model.fracPart.size() ||
        fraction.find_first_not_of("0123456789") != std::string_view::npos)
        invalid();
    // The digits before the point, from the last back, each on a digit of the model; a group
    // separator of the text on one of the model's (G the group character, "," a comma), which the
    // text may leave out.
    const auto separatorOf = [&](char element) { return element == 'G' ? characters.group : ','; };
    std::string digits(whole.size(), ' ');
    std::size_t kept = whole.size();
    std::size_t element = model.intPart.size();
    for (std::size_t i = whole.size(); i-- > 0;) {
        const char c = whole[i];
        while (element > 0 && isGroupSeparator(model.intPart[element - 1]) &&
               c != separatorOf(model.intPart[element - 1]))
            --element;
        if (element == 0)
            invalid();
        const char expected = model.intPart[--element];
        const bool separator = isGroupSeparator(expected);
        if (separator ? c != separatorOf(expected) : !std::isdigit(static_cast<unsigned char>(c)))
            invalid();
        if (!separator)
            digits[--kept] = c;
    }
    digits.erase(0, kept);
    if (digits.empty() && fraction.empty())
        invalid();
    std::string literal = negative ? "-" : "";
    literal += digits.empty() ? "0" : digits;
    if (!fraction.empty()) {
        literal += '.';
        literal += fraction;
    }
    return literal;
}

double parseNumber(const std::string& raw) {
    std::size_t begin = raw.find_first_not_of(" \t");
    std::size_t end = raw.find_last_not_of(" \t");
    if (begin == std::string::npos)
        throw Error(1722, "invalid number");
    const std::string text = raw.substr(begin, end - begin + 1);
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            digits = true;
        }
    }
    if (digits && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            i = j;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
                ++i;
        }
    }
    if (!digits || i != text.size())
        throw Error(1722, "invalid number");
    return significantDigits(readDecimalLiteral(text));
}

bool readInteger(std::string_view text, long long& value) {
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return false;
    text = text.substr(begin, text.find_last_not_of(" \t") + 1 - begin);
    const bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-')
        text.remove_prefix(1);
    // The digits before and after the point, and the power of ten the exponent gives them.
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t at = 0;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    std::string digits(text.substr(0, at));
    long long power = 0;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = ++at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        digits += text.substr(fraction, at - fraction);
        power = -static_cast<long long>(at - fraction);
    }
    if (digits.empty())
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        int exponent = 0;
        std::string_view written = text.substr(at + 1);
        if (written.size() > 1 && written[0] == '+' && written[1] != '-')
            written.remove_prefix(1);
        const auto [end, error] =
            std::from_chars(written.data(), written.data() + written.size(), exponent);
        if (error != std::errc() || end != written.data() + written.size())
            return false;
        power += exponent;
        at = text.size();
    }
    if (at != text.size())
        return false;
    // Zeros that do not change the value: leading ones, and trailing ones after the point.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    while (power < 0 && !digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++power;
    }
    if (digits.empty()) {
        value = 0;
        return true;
    }
    if (power < 0 || static_cast<long long>(digits.size()) + power > 19)
        return false;
    digits.append(static_cast<std::size_t>(power), '0');
    unsigned long long magnitude = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    const unsigned long long most = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    if (magnitude > most)
        return false;
    value = negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
    return true;
}

double readDecimalLiteral(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        throw Error(1426, "numeric overflow");
    if (error != std::errc() || end != text.data() + text.size())
        throw Error(1722, "invalid number");
    return negative ? -value : value;
}

double roundDecimal(double value, int places) {
    if (!std::isfinite(value))
        return value;
    if (value == 0)
        return 0;
    // A value already on `places` with at most 15 digits (what a NUMBER(p,s) column mostly gets):
    // its product by the power of ten is that whole number, and their quotient is the double the
    // digits give.
    if (places >= 0 && places <= 15) {
        static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double power = kPowersOfTen[places];
        const double scaled = value * power;
        if (std::fabs(scaled) < 1e15 && scaled == std::trunc(scaled))
            return scaled / power;
    }
    Decimal d = toDecimal(value);
    roundDigits(d, places);
    return fromDecimal(d);
}

double truncateDecimal(double value, int places) {
    if (!std::isfinite(value))
        return value;
    Decimal d = toDecimal(value);
    const int keep = d.point + places;
    if (keep < 0)
        return 0;
    if (keep < static_cast<int>(d.digits.size()))
        d.digits.resize(keep);
    return fromDecimal(d);
}

double truncateDate(double days, const std::string& rawUnit) {
    const std::string unit = upperAscii(rawUnit);
    DateFields f = splitDate(days);
    if (unit == "DD" || unit == "DDD" || unit == "J") {
        f.hour = f.minute = f.second = 0;
    } else if (unit == "MM" || unit == "MON" || unit == "MONTH" || unit == "RM") {
        f.day = 1;
        f.hour = f.minute = f.second = 0;
    } else if (unit == "YYYY" || unit == "YEAR" || unit == "YY" || unit == "Y" || unit == "YYY" ||
               unit == "RR" || unit == "RRRR" || unit == "SYYYY") {
        f.month = f.day = 1;
        f.hour = f.minute = f.second = 0;
    } else if (unit == "Q") {
        f.month = (f.month - 1) / 3 * 3 + 1;
        f.day = 1;
        f.hour = f.minute = f.second = 0;
    } else if (unit == "HH" || unit == "HH12" || unit == "HH24") {
        f.minute = f.second = 0;
    } else if (unit == "MI") {
        f.second = 0;
    } else {
        throw Error(1899, "bad precision specifier");
    }
    return joinDate(f);
}

}  // namespace ora
