// Parsing and copying of XML documents held by record members.
#include "platform/soap/xml_document.h"

#include "platform/soap/error.h"

namespace soap {

XmlDocument::XmlDocument(QByteArray xml, QString rootName, QString rootNamespace)
    : xml_(std::move(xml)),
      rootName_(std::move(rootName)),
      rootNamespace_(std::move(rootNamespace)) {}

XmlDocumentRef XmlDocument::parse(const QByteArray& xml) {
    QXmlStreamReader in(xml);
    auto next = [&in] {
        switch (in.readNext()) {
            case QXmlStreamReader::Invalid:
                throw Error(QStringLiteral("XML document: %1").arg(in.errorString()));
            case QXmlStreamReader::DTD:
                throw Error(
                    QStringLiteral("XML document: document type declarations are not accepted"));
            case QXmlStreamReader::EntityReference:
                throw Error(QStringLiteral("XML document: entity references are not accepted"));
            default:
                break;
        }
    };
    while (!in.isStartElement()) {
        if (in.atEnd())
            throw Error(QStringLiteral("XML document: no root element"));
        next();
        if (in.isCharacters() && !in.isWhitespace())
            throw Error(QStringLiteral("XML document: text outside the root element"));
    }
    XmlDocumentRef document = capture(in, next);
    while (!in.atEnd()) {
        next();
        if (in.isStartElement() || (in.isCharacters() && !in.isWhitespace()))
            throw Error(QStringLiteral("XML document: content after the root element"));
    }
    return document;
}

void XmlDocument::writeTo(QXmlStreamWriter& out) const {
    QXmlStreamReader in(xml_);
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement() || in.isEndElement() || in.isCharacters() || in.isComment() ||
            in.isProcessingInstruction())
            out.writeCurrentToken(in);
    }
}

}  // namespace soap
