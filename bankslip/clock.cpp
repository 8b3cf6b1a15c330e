// The system clock behind currentTime(), replaceable through setClock().
#include "bankslip/clock.h"

#include <QDateTime>

namespace {
std::function<TDateTime()>& clockFunction() {
    // It is a function-local static, so setClock works even when it runs before any other use of
    // the clock.
    static std::function<TDateTime()> clock;
    return clock;
}
}  // namespace

TDateTime currentTime() {
    if (const auto& clock = clockFunction())
        return clock();
    const QDateTime now = QDateTime::currentDateTime();
    const QTime time = now.time();
    // The time of day is added as a fraction: noon adds 43200000 / 86400000 = 0.5 to the day
    // count.
    return dayCountOf(now.date().year(), now.date().month(), now.date().day()) +
           time.msecsSinceStartOfDay() / 86400000.0;
}

void setClock(std::function<TDateTime()> clock) {
    clockFunction() = std::move(clock);
}
