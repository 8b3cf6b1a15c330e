// Workstation clock seam over the system's local time.
#include "platform/ui/clock.h"

#include <QDateTime>

#include "platform/ui/day_count.h"

namespace ui {
namespace {

Clock& current() {
    static Clock clock;
    return clock;
}

double localNow() {
    const QDateTime now = QDateTime::currentDateTime();
    return dayCountOf(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

}  // namespace

void setWorkstationClock(Clock clock) {
    current() = std::move(clock);
}

double workstationNow() {
    return current() ? current()() : localNow();
}

}  // namespace ui
