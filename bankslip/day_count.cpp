// Conversion between day counts and calendar dates.
#include "bankslip/day_count.h"

#include "platform/ui/day_count.h"

// An impossible date, such as 31 February or month 13, gives 0, the day count that means no date
// is given.
TDateTime dayCountOf(int year, int month, int day) {
    const QDate date(year, month, day);
    return date.isValid() ? ui::dayCountOf(date) : 0;
}

QDate dateOf(TDateTime value) {
    return ui::dateOfDayCount(value);
}

QDateTime dateTimeOf(TDateTime value) {
    return ui::dateTimeOfDayCount(value);
}
