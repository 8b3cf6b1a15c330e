// Truncar: an amount cut to whole cents, towards zero, as the bulletin's text form prints its
// credit sum. A value stored a hair below a cent boundary keeps that cent: the cents are the
// whole part of (fraction x 100 + 0.0001), worked out on the exact decimal value of the double,
// so that 0.999999 gives 0.99 and 2.3499999999 gives 2.35. A negative value is cut like its
// magnitude (minus 3.456 gives minus 3.45).
#pragma once

double Truncar(double Valor);
