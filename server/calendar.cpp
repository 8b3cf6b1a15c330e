// Day counts to and from civil dates through the engine's calendar.
#include "server/calendar.h"

#include <cmath>
#include <cstdio>

#include "platform/oracle/calendar.h"

namespace server {

ora::Date dateOf(int year, int month, int day) {
    return ora::Date{static_cast<double>(ora::dayNumberOf(year, month, day))};
}

CivilDate civilOf(ora::Date date) {
    CivilDate civil{};
    ora::civilOfDayNumber(static_cast<long long>(std::floor(date.days)), civil.year, civil.month,
                          civil.day);
    return civil;
}

ora::Date dayOf(ora::Date date) {
    return ora::Date{std::floor(date.days)};
}

std::string formatDate(ora::Date date) {
    CivilDate civil = civilOf(date);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", civil.day, civil.month, civil.year);
    return text;
}

}  // namespace server
