// Day counts and their dd/mm/yyyy text.
#include "platform/ui/day_count.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace ui {
namespace {
constexpr qint64 kJulianDayOfZero = 2415019;  // 30/12/1899
}

QDate dateOfDayCount(double days) {
    return QDate::fromJulianDay(kJulianDayOfZero + static_cast<qint64>(std::floor(days)));
}

double dayCountOf(const QDate& date) {
    return static_cast<double>(date.toJulianDay() - kJulianDayOfZero);
}

QString formatDayCount(double days) {
    return dateOfDayCount(days).toString("dd/MM/yyyy");
}

std::optional<double> parseDayCount(const QString& text) {
    static const QRegularExpression pattern(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})\s*$)");
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(),
                     match.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return dayCountOf(date);
}

std::optional<double> parseDateText(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    auto days = parseDayCount(text);
    if (!days)
        throw std::runtime_error("'" + text.toStdString() + "' is not a valid date");
    return days;
}

}  // namespace ui
