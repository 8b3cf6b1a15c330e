// Masked, indented copies of messages.
#include "platform/soap/message_dump.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace soap {

QString messageDump(const QByteArray& message, const QSet<QString>& secretElements) {
    QXmlStreamReader in(message);
    QString out;
    QXmlStreamWriter dump(&out);
    dump.setAutoFormatting(true);
    while (!in.atEnd()) {
        in.readNext();
        if (in.tokenType() == QXmlStreamReader::DTD)
            return QStringLiteral("(a message with a document type declaration is not shown)");
        if (in.isStartDocument() || in.isEndDocument())
            continue;
        if (in.isStartElement() && secretElements.contains(in.name().toString())) {
            dump.writeCurrentToken(in);
            bool hasContent = false;
            for (int depth = 1; depth > 0 && !in.atEnd();) {
                in.readNext();
                if (in.isStartElement())
                    ++depth;
                else if (in.isEndElement())
                    --depth;
                hasContent = hasContent || (depth > 0 && !in.isWhitespace());
            }
            if (hasContent)
                dump.writeCharacters(QStringLiteral("***"));
            dump.writeEndElement();
            continue;
        }
        if (!in.hasError())
            dump.writeCurrentToken(in);
    }
    if (in.hasError())
        return QStringLiteral("(the message is not well-formed XML: %1, line %2)")
            .arg(in.errorString())
            .arg(in.lineNumber());
    return out;
}

QString messageDump(const QByteArray& message, const InterfaceInfo& iface) {
    QSet<QString> secrets;
    for (int i = 0; i < iface.secretCount; ++i)
        secrets.insert(QString::fromUtf8(iface.secrets[i]));
    return messageDump(message, secrets);
}

}  // namespace soap
