// Day counts to and from civil dates through the proleptic Gregorian calendar of <chrono>.
#include "server/calendar.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace server {
namespace {

// 30/12/1899 lies 25569 days before 01/01/1970.
constexpr int kEpochOffset = 25569;

}  // namespace

ora::Date dateOf(int year, int month, int day) {
    using namespace std::chrono;
    sys_days days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                  std::chrono::day{static_cast<unsigned>(day)}};
    return ora::Date{static_cast<double>(days.time_since_epoch().count() + kEpochOffset)};
}

CivilDate civilOf(ora::Date date) {
    using namespace std::chrono;
    sys_days days{std::chrono::days{static_cast<long>(std::floor(date.days)) - kEpochOffset}};
    year_month_day ymd{days};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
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
