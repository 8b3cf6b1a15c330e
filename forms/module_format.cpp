// Filter values read in the module's own settings, and locale-free numbers for SQL.
#include "forms/module_format.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>

#include "platform/db/errors.h"
#include "platform/db/format.h"
#include "session/module_format_settings.h"

std::optional<double> parseModuleNumber(const QString& text) {
    const db::FormatSettings& settings = moduleFormatSettings();
    const QString decimal = QRegularExpression::escape(QString(QChar(settings.DecimalSeparator)));
    const QString thousand = QRegularExpression::escape(QString(QChar(settings.ThousandSeparator)));
    const QRegularExpression shape(
        QStringLiteral(R"(^[+-]?((\d{1,3}(%2\d{3})+|\d+)(%1\d*)?|%1\d+)$)").arg(decimal, thousand));
    const QString trimmed = text.trimmed();
    if (!shape.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    QString plain = trimmed;
    plain.remove(QChar(settings.ThousandSeparator));
    plain.replace(QChar(settings.DecimalSeparator), u'.');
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

std::optional<QString> moduleDateText(const QString& text) {
    try {
        const db::FormatSettings& settings = moduleFormatSettings();
        const double days = std::trunc(db::StrToDateTime(text.toStdString(), settings));
        return QString::fromStdString(db::FormatDateTime("dd/mm/yyyy", days, settings));
    } catch (const db::EDatabaseError&) {
        return std::nullopt;
    }
}

QString sqlNumberLiteral(double value) {
    if (value == 0) {
        return QStringLiteral("0");
    }
    char buffer[400];  // space for the longest double in fixed notation
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}
