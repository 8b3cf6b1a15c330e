// Slip texts in the module's settings, through the report layer's display formats.
#include "bankslip/slip_text.h"

#include "bankslip/slip_error.h"
#include "platform/report/display_format.h"

QString dateText(TDateTime date) {
    return dateOf(date).toString(QStringLiteral("dd/MM/yyyy"));
}

// Rounds to whole cents, then divides by 100 so the pattern formats reais: 12345 cents is 123.45.
QString amountText(Currency amount, const QString& pattern) {
    return report::formatFloat(pattern, static_cast<double>(amount.roundedCents()) / 100.0);
}

double floatFromText(const QString& text) {
    bool ok = false;
    const double value = QString(text).replace(u',', u'.').trimmed().toDouble(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}
