// Number, date and mask formatting for report items.
#include "platform/report/display_format.h"

#include <QStringList>
#include <cmath>

namespace report {

namespace {

constexpr QChar kDecimal = u',';
constexpr QChar kThousands = u'.';

// Splits at ';' outside quotes.
QStringList sections(const QString& format) {
    QStringList result{QString()};
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            result.append(QString());
            continue;
        }
        result.last().append(c);
    }
    return result;
}

struct NumberPattern {
    QString prefix;
    QString suffix;
    int minWholeDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool groups = false;
};

bool isPlaceholder(QChar c) {
    return c == u'0' || c == u'#';
}

// Literal text with its quotes removed.
QString unquoted(const QString& text) {
    QString result;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                result.append(c);
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else {
            result.append(c);
        }
    }
    return result;
}

NumberPattern parsePattern(const QString& section) {
    NumberPattern pattern;
    int first = -1;
    int last = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (isPlaceholder(c)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        pattern.prefix = unquoted(section);
        return pattern;
    }
    pattern.prefix = unquoted(section.left(first));
    pattern.suffix = unquoted(section.mid(last + 1));
    bool decimals = false;
    for (int i = first; i <= last; ++i) {
        const QChar c = section[i];
        if (c == u'.') {
            decimals = true;
        } else if (c == u',' && !decimals) {
            pattern.groups = true;
        } else if (c == u'0') {
            if (decimals) {
                pattern.minDecimals = ++pattern.maxDecimals;
            } else {
                ++pattern.minWholeDigits;
            }
        } else if (c == u'#' && decimals) {
            ++pattern.maxDecimals;
        }
    }
    return pattern;
}

QString grouped(const QString& digits) {
    QString result;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            result.append(kThousands);
        result.append(digits[i]);
    }
    return result;
}

// The absolute value rounded to `decimals`, as whole and fraction digits.
void roundedDigits(double magnitude, int decimals, QString& whole, QString& fraction) {
    const long double scale = std::pow(10.0L, decimals);
    const long double scaled = std::round(static_cast<long double>(magnitude) * scale);
    QString digits;
    if (scaled < 9e17L) {
        digits = QString::number(static_cast<long long>(scaled));
    } else {
        digits = QString::number(static_cast<double>(scaled), 'f', 0);
    }
    if (digits.size() <= decimals)
        digits = QString(decimals - digits.size() + 1, u'0') + digits;
    whole = digits.left(digits.size() - decimals);
    fraction = digits.right(decimals);
}

QString applyPattern(const NumberPattern& pattern, double magnitude) {
    QString whole;
    QString fraction;
    roundedDigits(magnitude, pattern.maxDecimals, whole, fraction);
    while (fraction.size() > pattern.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    int lead = 0;
    while (lead < whole.size() - 1 && whole[lead] == u'0')
        ++lead;
    whole = whole.mid(lead);
    if (whole == QLatin1String("0") && pattern.minWholeDigits == 0)
        whole.clear();
    if (whole.size() < pattern.minWholeDigits)
        whole = QString(pattern.minWholeDigits - whole.size(), u'0') + whole;
    QString number = pattern.groups ? grouped(whole) : whole;
    if (!fraction.isEmpty())
        number += kDecimal + fraction;
    return pattern.prefix + number + pattern.suffix;
}

bool isZeroAt(double value, int decimals) {
    return std::round(std::fabs(value) * std::pow(10.0, decimals)) == 0;
}

QString twoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

QString plainNumber(double value) {
    if (std::isnan(value) || std::isinf(value))
        return QString::number(value);
    QString text = QString::number(value, 'g', 15);
    if (text.contains(u'e'))
        text = QString::number(value, 'f', 6);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    text.replace(u'.', kDecimal);
    return text;
}

}  // namespace

QString formatFloat(const QString& format, double value) {
    if (format.isEmpty())
        return plainNumber(value);
    const QStringList parts = sections(format);
    const NumberPattern positive = parsePattern(parts[0]);
    if (parts.size() > 2 && !parts[2].isEmpty() && isZeroAt(value, positive.maxDecimals))
        return applyPattern(parsePattern(parts[2]), 0);
    if (value < 0 && !isZeroAt(value, positive.maxDecimals)) {
        if (parts.size() > 1 && !parts[1].isEmpty())
            return applyPattern(parsePattern(parts[1]), -value);
        return u'-' + applyPattern(positive, -value);
    }
    return applyPattern(positive, std::fabs(value));
}

QString formatDateTime(const QString& format, const QDateTime& value) {
    const QDate date = value.date();
    const QTime time = value.time();
    QString result;
    bool afterHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format[i].toLower();
        if (format[i] == u'"' || format[i] == u'\'') {
            const auto end = static_cast<int>(format.indexOf(format[i], i + 1));
            const int stop = end < 0 ? static_cast<int>(format.size()) : end;
            result += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        int run = 1;
        while (i + run < format.size() && format[i + run].toLower() == c)
            ++run;
        switch (c.unicode()) {
            case 'd':
                result += run >= 2 ? twoDigits(date.day()) : QString::number(date.day());
                break;
            case 'm':
                if (afterHour)
                    result += run >= 2 ? twoDigits(time.minute()) : QString::number(time.minute());
                else
                    result += run >= 2 ? twoDigits(date.month()) : QString::number(date.month());
                break;
            case 'y':
                result += run >= 3 ? QString::number(date.year()).rightJustified(4, u'0')
                                   : twoDigits(date.year() % 100);
                break;
            case 'h':
                result += run >= 2 ? twoDigits(time.hour()) : QString::number(time.hour());
                break;
            case 'n':
                result += run >= 2 ? twoDigits(time.minute()) : QString::number(time.minute());
                break;
            case 's':
                result += run >= 2 ? twoDigits(time.second()) : QString::number(time.second());
                break;
            default:
                result += format.mid(i, run);
                break;
        }
        if (c == u'h')
            afterHour = true;
        else if (c.isLetter())
            afterHour = false;
        i += run;
    }
    return result;
}

QString formatMask(const QString& mask, const QString& text) {
    const QStringList parts = mask.split(u';');
    const QString& pattern = parts[0];
    const bool keepsLiterals = parts.size() > 1 && parts[1] != QLatin1String("0");
    const QChar blank = parts.size() > 2 && !parts[2].isEmpty() ? parts[2][0] : QChar(u' ');
    static const QString placeholders = QStringLiteral("09#LlAaCc");
    QString result;
    int next = 0;
    for (int i = 0; i < pattern.size(); ++i) {
        QChar c = pattern[i];
        if (c == u'!' || c == u'<' || c == u'>')
            continue;
        if (c == u'\\' && i + 1 < pattern.size()) {
            c = pattern[++i];
        } else if (placeholders.contains(c)) {
            result += next < text.size() ? text[next++] : blank;
            continue;
        }
        result += c;
        if (keepsLiterals && next < text.size() && text[next] == c)
            ++next;
    }
    return result;
}

QString formatValue(const QVariant& value, const QString& format) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return formatFloat(format, value.toDouble());
        case QMetaType::QDate:
            return formatDateTime(format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format,
                                  QDateTime(value.toDate(), QTime(0, 0)));
        case QMetaType::QDateTime: {
            const QDateTime moment = value.toDateTime();
            QString fallback = QStringLiteral("dd/mm/yyyy");
            if (moment.time() != QTime(0, 0))
                fallback += QStringLiteral(" hh:nn:ss");
            return formatDateTime(format.isEmpty() ? fallback : format, moment);
        }
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default:
            return format.isEmpty() ? value.toString() : formatMask(format, value.toString());
    }
}

}  // namespace report
