// Conversions between day counts and the civil calendar (proleptic Gregorian).
#include "platform/oracle/calendar.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/oracle/server.h"

namespace ora {

namespace {

// Days from 1970-01-01 to the given civil date.
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March so the leap day falls last: January and February belong to the
    // year before, e.g. 2000-02-29 is reckoned in year 1999.
    y -= m <= 2;
    // Floor division for negative years: -1 gives era -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: March is month 0 and February 11; (153 * mp + 2) / 5 is each
    // month's first day, e.g. April (1) gives 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The constant shifts the count so 1970-01-01 comes out as 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes away the leap days within the era before dividing by 365, so the last day of a leap
    // year stays in that year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // A month of 1 or 2 belongs to the civil year after the March-based one.
    year = static_cast<int>(y + (month <= 2));
}

constexpr long long kEpochOffset = 25569;  // 1970-01-01 as a day count since 1899-12-30
constexpr long long kFirstDay = daysFromCivil(1, 1, 1) + kEpochOffset;
constexpr long long kLastDay = daysFromCivil(9999, 12, 31) + kEpochOffset;

[[noreturn]] void outOfRange() {
    throw Error(1841, "(full) year must be between -4713 and +9999, and not be 0");
}

// The day count to the nearest second, as seconds since 30/12/1899.
long long secondsOf(double days) {
    // The negated test also refuses NaN. It keeps values far out of range away from llround, whose
    // result would not fit.
    if (!(days > kFirstDay - 1.0 && days < kLastDay + 2.0))
        outOfRange();
    const long long seconds = std::llround(days * 86400.0);
    // The exact test in seconds: 9999-12-31 23:59:59.6 rounds to the next day and is refused.
    if (seconds < kFirstDay * 86400 || seconds >= (kLastDay + 1) * 86400)
        outOfRange();
    return seconds;
}

}  // namespace

long long dayNumberOf(int year, int month, int day) {
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
           kEpochOffset;
}

void civilOfDayNumber(long long dayNumber, int& year, int& month, int& day) {
    civilFromDays(dayNumber - kEpochOffset, year, month, day);
}

double checkedDate(double days) {
    // Its nearest second is within the range when the day count is, with half a day to spare at
    // its end.
    if (days >= static_cast<double>(kFirstDay) && days <= static_cast<double>(kLastDay) + 0.5)
        return days;
    secondsOf(days);
    return days;
}

DateFields splitDate(double days) {
    const long long seconds = secondsOf(days);
    long long wholeDays = seconds / 86400;
    long long rest = seconds % 86400;
    // Floor division for dates before 30/12/1899: -1 second gives day -1 and 86399 seconds, i.e.
    // 23:59:59 the day before.
    if (rest < 0) {
        rest += 86400;
        --wholeDays;
    }
    DateFields f;
    civilOfDayNumber(wholeDays, f.year, f.month, f.day);
    f.hour = static_cast<int>(rest / 3600);
    f.minute = static_cast<int>(rest / 60 % 60);
    f.second = static_cast<int>(rest % 60);
    return f;
}

double joinDate(const DateFields& f) {
    // Only the year is checked here; the month and day are taken as given.
    if (f.year < 1 || f.year > 9999)
        outOfRange();
    return static_cast<double>(dayNumberOf(f.year, f.month, f.day)) +
           (f.hour * 3600 + f.minute * 60 + f.second) / 86400.0;
}

int daysInMonth(int year, int month) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap years: 1900 is not one, 2000 is.
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return lengths[month - 1];
}

bool validDay(int year, int month, int day) {
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

int weekday(double days) {
    // 30/12/1899 was a Saturday.
    const long long d = static_cast<long long>(std::floor(days));
    // The double modulo keeps negative days in 0..6: day 0 gives 7 (Saturday), day -1 gives 6.
    return static_cast<int>(((d + 6) % 7 + 7) % 7) + 1;
}

double localNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    DateFields f{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                 local.tm_hour,        local.tm_min,     local.tm_sec};
    // joinDate refuses a local year outside 1..9999.
    return joinDate(f);
}

}  // namespace ora
