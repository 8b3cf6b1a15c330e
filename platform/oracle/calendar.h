// Day counts since 30/12/1899 (the system's dates) to and from calendar fields.
#pragma once

namespace ora {

struct DateFields {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

// Oracle's dates run from 01/01/0001 to 31/12/9999 23:59:59: making or reading one beyond raises
// ORA-01841.
DateFields splitDate(double days);  // to the nearest second
double joinDate(const DateFields& fields);
// Whole days since 30/12/1899 of a civil date of the proleptic Gregorian calendar, and back, with
// no range check: the one place that knows where the count starts.
long long dayNumberOf(int year, int month, int day);
void civilOfDayNumber(long long dayNumber, int& year, int& month, int& day);
double checkedDate(double days);  // the day count itself, once it is known to be in the range
bool validDay(int year, int month, int day);
int daysInMonth(int year, int month);
int weekday(double days);  // 1 Sunday .. 7 Saturday
double localNow();         // the machine's local date and time as a day count

}  // namespace ora
