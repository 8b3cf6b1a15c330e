// Number and date texts in the module's own settings, and locale-free numbers for SQL.
#include "forms/module_format.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>

std::optional<double> parseModuleNumber(const QString& text) {
    static const QRegularExpression shape(
        QStringLiteral(R"(^[+-]?((\d{1,3}(\.\d{3})+|\d+)(,\d*)?|,\d+)$)"));
    const QString trimmed = text.trimmed();
    if (!shape.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    QString plain = trimmed;
    plain.remove(kModuleThousandSeparator);
    plain.replace(kModuleDecimalSeparator, u'.');
    if (plain.endsWith(u'.')) {
        plain.chop(1);
    }
    const QByteArray ascii = plain.toLatin1();
    const char* first = ascii.constData();
    if (*first == '+') {
        ++first;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(first, ascii.constData() + ascii.size(), value);
    if (error != std::errc() || end != ascii.constData() + ascii.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

QString formatModuleNumber(double value, int decimals, bool thousandGroups) {
    QString fixed = QString::number(value, 'f', decimals);
    const bool negative = fixed.startsWith(u'-');
    if (negative) {
        fixed.remove(0, 1);
    }
    const bool zero =
        std::all_of(fixed.cbegin(), fixed.cend(), [](QChar c) { return c == u'0' || c == u'.'; });
    const qsizetype point = fixed.indexOf(u'.');
    QString whole = point < 0 ? fixed : fixed.left(point);
    const QString fraction = point < 0 ? QString() : fixed.mid(point + 1);
    if (thousandGroups) {
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3) {
            whole.insert(at, kModuleThousandSeparator);
        }
    }
    QString result = negative && !zero ? QStringLiteral("-") + whole : whole;  // no "-0,00"
    if (!fraction.isEmpty()) {
        result += kModuleDecimalSeparator + fraction;
    }
    return result;
}

std::optional<CalendarDate> parseModuleDate(const QString& text) {
    static const QRegularExpression shape(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})$)"));
    const QRegularExpressionMatch match = shape.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const CalendarDate date{match.captured(3).toInt(), match.captured(2).toInt(),
                            match.captured(1).toInt()};
    if (!QDate::isValid(date.year, date.month, date.day)) {
        return std::nullopt;
    }
    return date;
}

QString formatModuleDate(const CalendarDate& date) {
    const auto digits = [](int value, int width) {
        return QString::number(value).rightJustified(width, u'0');
    };
    return digits(date.day, 2) + kModuleDateSeparator + digits(date.month, 2) +
           kModuleDateSeparator + digits(date.year, 4);
}

QString sqlNumberLiteral(double value) {
    if (value == 0) {
        return QStringLiteral("0");
    }
    char buffer[400];  // room for the longest double in fixed notation
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}
