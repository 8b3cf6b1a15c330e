// Modulo-10 and modulo-11 check digits and their variants.
#include "bankslip/check_digits.h"

#include "bankslip/slip_error.h"

namespace {
// The results 0 to 10 as texts, without building a new text for each.
const QString& digitText(int value) {
    // The index is the result itself, 0 to 10, which is the range every routine here produces.
    static const QString kNumbers[] = {
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
        QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10")};
    return kNumbers[value];
}
}  // namespace

void notADigit(QChar c) {
    throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(c));
}

QString Modulo10(const QString& valor) {
    return digitText(modulo10Digit(valor));
}

// From the right, the weights are 2, 1, 2, ..., and a product over 9 counts as the sum of its
// digits. "17" gives 7×2 = 14, so 1 + 4 = 5, plus 1×1 = 1, a sum of 6 and a digit of (10 - 6) % 10
// = 4. A sum ending in 0 gives 0, not 10, and an empty view gives 0.
int modulo10Digit(QStringView valor) {
    int sum = 0;
    int weight = 2;
    for (qsizetype i = valor.size() - 1; i >= 0; --i) {
        const int product = digitAt(valor, i) * weight;
        sum += product / 10 + product % 10;
        weight = weight == 2 ? 1 : 2;
    }
    return (10 - sum % 10) % 10;
}

namespace {
int remainder11(const QString& valor, int base) {
    int sum = 0;
    int weight = 2;
    for (qsizetype i = valor.size() - 1; i >= 0; --i) {
        sum += digitAt(valor, i) * weight;
        // Weights climb from 2 to base and then wrap to 2; with base 9, the ninth digit from the
        // right weighs 2 again.
        weight = weight == base ? 2 : weight + 1;
    }
    return sum % 11;
}
}  // namespace

QString Modulo11(const QString& valor, int base, bool resto) {
    const int r = remainder11(valor, base);
    if (resto)
        return digitText(r);
    // Remainders 0 and 1 both give "0"; a remainder of 3 gives "8". Without resto the result is
    // never "10".
    return digitText(r > 1 ? 11 - r : 0);
}

QString Modulo11Base9(const QString& valor) {
    return Modulo11(valor, 9);
}

QString Modulo11Variante(const QString& valor, int base, bool resto) {
    const int r = remainder11(valor, base);
    if (resto)
        return digitText(r);
    // Here a remainder of 0 gives "1", so the results run from 0 to 9.
    if (r == 0)
        return digitText(1);
    if (r == 1)
        return digitText(0);
    return digitText(11 - r);
}

QString SomaPonderadaModulo10(const QString& valor) {
    static const QString kWeights = QStringLiteral("019731973197319731973");
    // The 21 weights bound the length, so a longer text is refused before any digit is read.
    if (valor.size() > kWeights.size())
        throw SlipError(QStringLiteral("Soma ponderada de mais de 21 dígitos (%1)").arg(valor));
    int sum = 0;
    // The first digit's weight is 0, so it never changes the sum: "25" gives 2×0 + 5×1 = 5.
    for (qsizetype i = 0; i < valor.size(); ++i)
        sum += digitAt(valor, i) * digitAt(kWeights, i);
    return digitText(sum % 10);
}
