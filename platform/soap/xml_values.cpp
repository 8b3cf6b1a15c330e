// Locale-free number and Boolean forms of xs:int, xs:short, xs:unsignedByte, xs:long, xs:boolean
// and xs:double.
#include "platform/soap/xml_values.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/soap/error.h"

namespace soap {
namespace {

QByteArray trimmed(QStringView text) {
    return text.trimmed().toLatin1();
}

[[noreturn]] void malformed(QStringView text, const char* type) {
    throw Error(
        QStringLiteral("\"%1\" is not a valid %2").arg(text.toString(), QLatin1String(type)));
}

template <class T>
T parseInteger(QStringView text, const char* type) {
    QByteArray bytes = trimmed(text);
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-')
        ++begin;
    T value{};
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end)
        malformed(text, type);
    return value;
}

}  // namespace

QString formatDouble(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, ptr - buffer);
}

QString formatBoolean(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

std::int32_t parseInt32(QStringView text) {
    return parseInteger<std::int32_t>(text, "int");
}

std::int16_t parseInt16(QStringView text) {
    return parseInteger<std::int16_t>(text, "short");
}

std::uint8_t parseUInt8(QStringView text) {
    return parseInteger<std::uint8_t>(text, "unsignedByte");
}

std::int64_t parseInt64(QStringView text) {
    return parseInteger<std::int64_t>(text, "long");
}

bool parseBoolean(QStringView text) {
    QByteArray bytes = trimmed(text);
    if (bytes == "true" || bytes == "1")
        return true;
    if (bytes == "false" || bytes == "0")
        return false;
    malformed(text, "boolean");
}

double parseDouble(QStringView text) {
    QByteArray bytes = trimmed(text);
    if (bytes == "INF" || bytes == "+INF")
        return std::numeric_limits<double>::infinity();
    if (bytes == "-INF")
        return -std::numeric_limits<double>::infinity();
    if (bytes == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    if (begin != end && *begin == '+')
        ++begin;
    for (const char* p = begin; p != end; ++p) {
        if (!(*p >= '0' && *p <= '9') && *p != '.' && *p != 'e' && *p != 'E' && *p != '-' &&
            *p != '+')
            malformed(text, "double");
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end)
        malformed(text, "double");
    return value;
}

bool isXmlText(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace soap
