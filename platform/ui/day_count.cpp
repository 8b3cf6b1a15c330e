// Day counts and their dd/mm/yyyy text.
#include "platform/ui/day_count.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/oracle/calendar.h"

namespace ui {

QDate dateOfDayCount(double days) {
    int year = 0, month = 0, day = 0;
    ora::civilOfDayNumber(static_cast<long long>(std::floor(days)), year, month, day);
    return QDate(year, month, day);
}

double dayCountOf(const QDate& date) {
    return static_cast<double>(ora::dayNumberOf(date.year(), date.month(), date.day()));
}

QDateTime dateTimeOfDayCount(double days) {
    const double fraction = days - std::floor(days);
    const auto msecs = std::min<qint64>(86399999, std::llround(fraction * 86400000.0));
    return QDateTime(dateOfDayCount(days),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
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
