// The check-digit routines every bank rule builds on. Each reads a text of digits; a character
// that is not a digit raises ConversionError.
#pragma once

#include <QString>

// Weights 2, 1, 2, 1, ... from the right, adding the digits of each product.
QString Modulo10(const QString& valor);
// The same digit as a number, of any view of digits.
int modulo10Digit(QStringView valor);
// Weights 2 up to `base` from the right, repeating; the check digit, or with `resto` the
// remainder itself (0 to 10).
QString Modulo11(const QString& valor, int base = 9, bool resto = false);
QString Modulo11Base9(const QString& valor);
// As Modulo11, but a remainder of 0 gives 1 and a remainder of 1 gives 0.
QString Modulo11Variante(const QString& valor, int base = 9, bool resto = false);
// Sum of the digits weighted by 0 1 9 7 3 1 9 7 ... from the left, modulo 10 (at most 21 digits).
QString SomaPonderadaModulo10(const QString& valor);

// Raises ConversionError for a character that is not a digit.
[[noreturn]] void notADigit(QChar c);
// The digit at index i of a text, or ConversionError. Inline: the check-digit loops call it for
// every digit.
inline int digitAt(QStringView valor, qsizetype i) {
    const QChar c = valor.at(i);
    if (c < u'0' || c > u'9')
        notADigit(c);
    return c.unicode() - u'0';
}
