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

// The banks' character set: blank, digits, letters and these signs.
constexpr std::array<bool, 128> kAllowed = [] {
    std::array<bool, 128> allowed{};
    for (const char c : std::string_view(" `~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>"))
        allowed[static_cast<unsigned char>(c)] = true;
    for (char c = '0'; c <= '9'; ++c)
        allowed[static_cast<unsigned char>(c)] = true;
    for (char c = 'A'; c <= 'Z'; ++c) {
        allowed[static_cast<unsigned char>(c)] = true;
        allowed[static_cast<unsigned char>(c - 'A' + 'a')] = true;
    }
    return allowed;
}();

bool isAllowed(QChar c) {
    return c.unicode() < 128 && kAllowed[c.unicode()];
}

QChar asciiUpper(QChar c) {
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - u'a' + u'A') : c;
}

// A text that cleaning leaves as it is but for the case of its ASCII letters: every character in
// the banks' set and nothing to trim at its ends.
bool isPlain(const QString& text) {
    if (!text.isEmpty() && (text.front().unicode() <= 32 || text.back().unicode() <= 32))
        return false;
    return std::all_of(text.begin(), text.end(), isAllowed);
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

// FormatarCampo of a plain text: its ASCII letters upper-cased, cut or filled.
QString plainField(const QString& texto, qsizetype size, bool alinharEsquerda, QChar fill) {
    const qsizetype kept = std::min(size, texto.size());
    const qsizetype at = alinharEsquerda ? 0 : size - kept;
    QString result(size, Qt::Uninitialized);
    QChar* out = result.data();
    std::fill(out, out + at, asciiUpper(fill));
    const QChar* from = alinharEsquerda ? texto.cbegin() : texto.cend() - kept;
    std::transform(from, from + kept, out + at, asciiUpper);
    std::fill(out + at + kept, out + size, asciiUpper(fill));
    return result;
}

}  // namespace

QString FormatarCampo(const QString& texto, int tamanho, bool alinharEsquerda,
                      QChar preenchimento) {
    const QChar fill = isAsciiLetterOrDigit(preenchimento) ? preenchimento : QChar(u' ');
    if (isPlain(texto))
        return plainField(texto, tamanho, alinharEsquerda, fill);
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
    if (isPlain(texto)) {
        checkDropped(QStringView(texto).first(std::max<qsizetype>(0, texto.size() - n)), texto, n,
                     true);
        return plainField(texto, n, false,
                          isAsciiLetterOrDigit(preenchimento) ? preenchimento : QChar(u' '));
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
