// The system clock behind Now(), replaceable through SetClock().
#include "bankslip/clock.h"

#include <QDateTime>

namespace {
std::function<TDateTime()>& ClockFunction() {
    static std::function<TDateTime()> clock;
    return clock;
}
}  // namespace

TDateTime Now() {
    if (const auto& clock = ClockFunction())
        return clock();
    const QDateTime now = QDateTime::currentDateTime();
    const QTime time = now.time();
    return EncodeDate(now.date().year(), now.date().month(), now.date().day()) +
           time.msecsSinceStartOfDay() / 86400000.0;
}

void SetClock(std::function<TDateTime()> clock) {
    ClockFunction() = std::move(clock);
}
