// Conversion between day counts and calendar dates.
#include "bankslip/day_count.h"

#include <algorithm>
#include <cmath>

namespace {
QDate DayZero() {
    return QDate(1899, 12, 30);
}
}  // namespace

TDateTime EncodeDate(int year, int month, int day) {
    return static_cast<TDateTime>(DayZero().daysTo(QDate(year, month, day)));
}

QDate DateOf(TDateTime value) {
    return DayZero().addDays(static_cast<qint64>(std::floor(value)));
}

QDateTime DateTimeOf(TDateTime value) {
    const double fraction = value - std::floor(value);
    const auto msecs = std::min<qint64>(86399999, std::llround(fraction * 86400000.0));
    return QDateTime(DateOf(value), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}
