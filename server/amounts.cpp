// Rounding and division of the server packages' amounts.
#include "server/amounts.h"

#include "platform/oracle/formats.h"

namespace server {

double roundCents(double amount) {
    return ora::roundDecimal(amount, 2);
}

ora::Value quotient(double dividend, double divisor) {
    if (divisor == 0)
        return {};
    return dividend / divisor;
}

ora::Value centsQuotient(double dividend, double divisor) {
    const ora::Value exact = quotient(dividend, divisor);
    return exact.isNull() ? exact : ora::Value(roundCents(exact.number()));
}

}  // namespace server
