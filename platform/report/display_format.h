// Display formats of data texts, variables and system data, written with the module's settings
// ("," decimal, "." thousands, dd/mm/yyyy) whatever the process locale.
//
// Number formats: up to three sections "positive;negative;zero". In a section "0" is a digit that
// always prints, "#" a digit that prints when significant, "." the decimal point, "," anywhere in
// the whole part asks for thousand groups; other characters and quoted texts print as they stand
// before or after the number. A negative value uses the second section without its sign; with one
// section it gets a leading "-". Halves round away from zero.
// Date formats: d, dd, m, mm, yyyy, yy, h, hh, n, nn, s, ss ("mm" right after an hour is minutes).
// Text masks: "mask;keep-literals;blank", "0", "9", "#", "L", "l", "A", "a", "C", "c" take the
// next character of the text, other characters are literals ("\" makes the next one literal).
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace report {

QString formatFloat(const QString& format, double value);
QString formatDateTime(const QString& format, const QDateTime& value);
QString formatMask(const QString& mask, const QString& text);

// A field value as text: numbers by formatFloat (plain, up to 15 significant digits without a
// format), dates by formatDateTime ("dd/mm/yyyy", with " hh:nn:ss" when the time is not midnight),
// texts by formatMask when a format is given. A null value is empty text.
QString formatValue(const QVariant& value, const QString& format);

}  // namespace report
