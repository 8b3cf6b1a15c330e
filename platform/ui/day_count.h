// Dates as the system keeps them, day counts since 30/12/1899, shown and typed as dd/mm/yyyy.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace ui {

QDate dateOfDayCount(double days);
double dayCountOf(const QDate& date);
// The calendar day and the time of day, to the nearest millisecond before the next day.
QDateTime dateTimeOfDayCount(double days);
QString formatDayCount(double days);  // dd/mm/yyyy, the time of day dropped
// d/m/yyyy with one or two digits for day and month; nothing when it is not a real date.
std::optional<double> parseDayCount(const QString& text);
// As typed into a date edit: nothing for blank text; throws for text that is not a date.
std::optional<double> parseDateText(const QString& text);

}  // namespace ui
