// A sum of NUMBER values in exact decimal, so that a sum of values of scale 2 is exact to its
// cents however many there are: whole units of 10^-scale in 128 bits, the scale growing with the
// values' decimals. Beyond that range the sum is the binary one on 15 significant digits.
#pragma once

namespace ora {

// Zero is the empty sum (the storage engine hands aggregates zeroed memory, aligned for 8 bytes).
struct DecimalSum {
    unsigned char units[16];  // a 128-bit integer
    int scale;
    bool inexact;
    double binary;
    long long count;
};

// Adds (sign 1) or takes away (sign -1) a value: a double on its 15 significant decimal digits.
void accumulate(DecimalSum& sum, double value, int sign = 1);
void accumulate(DecimalSum& sum, long long value, int sign = 1);
double sumValue(const DecimalSum& sum);  // to the nearest double
// The sum as a whole number of 64 bits, when it is one and is exact.
bool wholeSum(const DecimalSum& sum, long long& out);

}  // namespace ora
