// Amounts as the server packages write them: money rounded half away from zero to cents, as
// Oracle's ROUND(x, 2) does, and quotients that give no value for a zero divisor instead of an
// error or an infinity.
#pragma once

#include "platform/oracle/value.h"

namespace server {

double roundCents(double amount);

// dividend / divisor, or null when the divisor is 0.
ora::Value quotient(double dividend, double divisor);

// The quotient rounded to cents, or null when the divisor is 0 (a unit value of no heads).
ora::Value centsQuotient(double dividend, double divisor);

}  // namespace server
