// Dates, amounts and numbers of the slip texts, written and read in the module's own settings
// (dd/mm/yyyy, "," decimal, "." thousands), never the process locale.
#pragma once

#include <QString>

#include "bankslip/currency.h"
#include "bankslip/day_count.h"

// "dd/mm/yyyy".
QString dateText(TDateTime date);
// The amount in cents, in a picture format such as "#,##0.00" or "R$ #,##0.00"; a negative
// amount gets a leading "-".
QString amountText(Currency amount, const QString& pattern);
// A number written with "," or "." as the decimal point; ConversionError when it is none.
double floatFromText(const QString& text);
