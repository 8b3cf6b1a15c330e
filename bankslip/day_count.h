// Dates of the bank slip component: day counts since 30/12/1899 (the fraction is the time of
// day), 0 meaning "not given".
#pragma once

#include <QDateTime>

using TDateTime = double;

TDateTime dayCountOf(int year, int month, int day);
// The calendar day of a day count (its whole part).
QDate dateOf(TDateTime value);
// The calendar day and the time of day (to the nearest millisecond) of a day count.
QDateTime dateTimeOf(TDateTime value);
