// Lexical check of xs:decimal values; the text itself is what travels.
#include "platform/soap/xs_decimal.h"

#include "platform/soap/error.h"

namespace soap {

TXSDecimal::TXSDecimal(const QString& text) : text_(text) {
    if (!isValid(text))
        throw Error(QStringLiteral("\"%1\" is not a decimal number").arg(text));
}

bool TXSDecimal::isValid(QStringView text) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
            ++i;
            ++digits;
        }
    }
    return digits > 0 && i == text.size();
}

}  // namespace soap
