// FormatarCampo, AplicarMascara and RemoverZerosEsquerda.
#include "bankslip/field_format.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "bankslip/slip_error.h"

namespace {

bool isAsciiLetterOrDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// A fill that is not a digit or an unaccented letter becomes a blank.
QChar fieldFill(QChar preenchimento) {
    return isAsciiLetterOrDigit(preenchimento) ? preenchimento : QChar(u' ');
}

// The banks' character set (blank, digits, letters and these signs), each character as cleaning
// leaves it: an ASCII letter in upper case. 0 for a character outside the set.
constexpr std::array<char16_t, 128> kCleaned = [] {
    std::array<char16_t, 128> cleaned{};
    for (const char c : std::string_view(" `~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>"))
        cleaned[static_cast<unsigned char>(c)] = static_cast<char16_t>(c);
    for (char c = '0'; c <= '9'; ++c)
        cleaned[static_cast<unsigned char>(c)] = static_cast<char16_t>(c);
    for (char c = 'A'; c <= 'Z'; ++c) {
        cleaned[static_cast<unsigned char>(c)] = static_cast<char16_t>(c);
        cleaned[static_cast<unsigned char>(c - 'A' + 'a')] = static_cast<char16_t>(c);
    }
    return cleaned;
}();

// The character as cleaning leaves it when it is in the banks' set; 0 when it is not.
char16_t cleanedInSet(QChar c) {
    return c.unicode() < kCleaned.size() ? kCleaned[c.unicode()] : 0;
}

bool isAllowed(QChar c) {
    return cleanedInSet(c) != 0;
}

// Accented capitals lose their accent; anything else outside the set becomes a blank.
QChar replacementOf(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 192 && u <= 196)
        return u'A';
    if (u == 199)
        return u'C';
    if (u >= 200 && u <= 203)
        return u'E';
    if (u >= 204 && u <= 207)
        return u'I';
    if (u == 209)
        return u'N';
    if (u >= 210 && u <= 214)
        return u'O';
    if (u >= 217 && u <= 220)
        return u'U';
    return u' ';
}

// Trims blanks and control characters at both ends.
QString trimControl(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

// Refuses a cut that drops a character other than a blank or, with leadingZeros, a zero.
void checkDropped(QStringView dropped, const QString& texto, int n, bool leadingZeros) {
    for (QChar c : dropped)
        if (c != u' ' && !(leadingZeros && c == u'0'))
            throw FieldOverflow(texto.trimmed(), n);
}

// FormatarCampo of a text that cleaning leaves as it is but for the case of its ASCII letters
// (every character in the banks' set, no blank at its ends), in one look at each character;
// false for any other text. A text in upper case of the field's size is the field itself.
bool plainField(const QString& texto, qsizetype size, bool alinharEsquerda, QChar fill,
                QString& field) {
    const qsizetype length = texto.size();
    if (size < 0 || (length > 0 && (texto.front() == u' ' || texto.back() == u' ')))
        return false;
    bool upperCase = true;
    for (const QChar c : texto) {
        const char16_t cleaned = cleanedInSet(c);
        if (cleaned == 0)
            return false;
        upperCase &= cleaned == c.unicode();
    }
    if (upperCase && length == size && length > 0) {
        field = texto;
        return true;
    }
    const qsizetype kept = std::min(size, length);
    const qsizetype at = alinharEsquerda ? 0 : size - kept;
    const QChar padding(cleanedInSet(fill));
    field = QString(size, Qt::Uninitialized);
    QChar* out = field.data();
    std::fill(out, out + at, padding);
    const QChar* from = alinharEsquerda ? texto.cbegin() : texto.cend() - kept;
    std::transform(from, from + kept, out + at, [](QChar c) { return QChar(cleanedInSet(c)); });
    std::fill(out + at + kept, out + size, padding);
    return true;
}

}  // namespace

QString FormatarCampo(const QString& texto, int tamanho, bool alinharEsquerda,
                      QChar preenchimento) {
    const QChar fill = fieldFill(preenchimento);
    if (QString field; plainField(texto, tamanho, alinharEsquerda, fill, field))
        return field;
    QString text = trimControl(texto.toUpper());
    for (QChar& c : text)
        if (!isAllowed(c))
            c = replacementOf(c);
    const qsizetype size = tamanho;
    QString result;
    if (alinharEsquerda) {
        result = text.left(size);
        result += QString(size - result.size(), fill);
    } else {
        const QString kept = text.right(size);
        result = QString(size - kept.size(), fill) + kept;
    }
    return result.toUpper();
}

QString fitRight(int n, const QString& texto, QChar preenchimento) {
    if (QString field; plainField(texto, n, false, fieldFill(preenchimento), field)) {
        if (texto.size() > n)
            checkDropped(QStringView(texto).first(texto.size() - n), texto, n, true);
        return field;
    }
    const int whole = std::max(n, static_cast<int>(texto.size()));
    const QString cleaned = FormatarCampo(texto, whole, false, preenchimento);
    checkDropped(cleaned.left(whole - n), texto, n, true);
    return cleaned.right(n);
}

QString fitLeft(int n, const QString& texto, QChar preenchimento) {
    const int whole = std::max(n, static_cast<int>(texto.size()));
    checkDropped(FormatarCampo(texto, whole, true, u' ').mid(n), texto, n, false);
    return FormatarCampo(texto, n, true, preenchimento);
}

QString AplicarMascara(const QString& mascara, const QString& texto) {
    // The mask proper ends at the first unquoted ';'; the blank character is its third field.
    QString mask;
    QChar blank = u' ';
    qsizetype i = 0;
    for (; i < mascara.size() && mascara.at(i) != u';'; ++i) {
        mask += mascara.at(i);
        if (mascara.at(i) == u'\\' && i + 1 < mascara.size())
            mask += mascara.at(++i);
    }
    const qsizetype blankAt = mascara.indexOf(u';', i + 1);
    if (blankAt >= 0 && blankAt + 1 < mascara.size())
        blank = mascara.at(blankAt + 1);

    static const QString kSlots = QStringLiteral("#09AaCcLl");
    bool alignRight = false;
    qsizetype slotCount = 0;
    for (qsizetype k = 0; k < mask.size(); ++k) {
        if (mask.at(k) == u'\\')
            ++k;
        else if (mask.at(k) == u'!')
            alignRight = true;
        else if (kSlots.contains(mask.at(k)))
            ++slotCount;
    }
    QString data = texto.left(slotCount);
    const QString padding(slotCount - data.size(), blank);
    data = alignRight ? padding + data : data + padding;

    QString result;
    qsizetype next = 0;
    for (qsizetype k = 0; k < mask.size(); ++k) {
        const QChar c = mask.at(k);
        if (c == u'\\') {
            if (++k < mask.size())
                result += mask.at(k);
        } else if (c == u'!') {
            continue;
        } else if (kSlots.contains(c)) {
            result += data.at(next++);
        } else {
            result += c;
        }
    }
    return result;
}

QString RemoverZerosEsquerda(const QString& texto) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == u'-' || (c >= u'1' && c <= u'9'))
            return texto.mid(i);
    }
    return QString();
}
