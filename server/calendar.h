// Calendar arithmetic on the system's day counts (days and fractions since 30/12/1899).
#pragma once

#include <string>

#include "platform/oracle/value.h"

namespace server {

struct CivilDate {
    int year;
    int month;
    int day;
};

ora::Date dateOf(int year, int month, int day);
CivilDate civilOf(ora::Date date);       // the day of the date; the time of day is dropped
ora::Date dayOf(ora::Date date);         // the date with its time cut off
std::string formatDate(ora::Date date);  // "dd/mm/yyyy"

}  // namespace server
