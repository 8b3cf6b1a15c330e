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
    while (!in.isStartElement())
        in.readNext();
    ElementCopy copier(out);
    while (copier.copy(in))
        in.readNext();
}

void ElementCopy::declare(const QString& prefix, const QString& uri) {
    QHash<QString, QString>& scope = scopes_.back();
    auto known = scope.constFind(prefix);
    if (known != scope.constEnd() ? *known == uri : (prefix.isEmpty() && uri.isEmpty()))
        return;
    out_.writeAttribute(prefix.isEmpty() ? QStringLiteral("xmlns") : "xmlns:" + prefix, uri);
    scope.insert(prefix, uri);
}

bool ElementCopy::copy(const QXmlStreamReader& in) {
    switch (in.tokenType()) {
        case QXmlStreamReader::StartElement: {
            scopes_.push_back(scopes_.empty() ? QHash<QString, QString>() : scopes_.back());
            out_.writeStartElement(in.qualifiedName().toString());
            for (const auto& d : in.namespaceDeclarations())
                declare(d.prefix().toString(), d.namespaceUri().toString());
            declare(in.prefix().toString(), in.namespaceUri().toString());
            for (const auto& a : in.attributes()) {
                if (!a.prefix().isEmpty())
                    declare(a.prefix().toString(), a.namespaceUri().toString());
            }
            for (const auto& a : in.attributes())
                out_.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            return true;
        }
        case QXmlStreamReader::EndElement:
            out_.writeEndElement();
            scopes_.pop_back();
            return !scopes_.empty();
        case QXmlStreamReader::Characters:
            if (in.isCDATA())
                out_.writeCDATA(in.text().toString());
            else
                out_.writeCharacters(in.text().toString());
            return true;
        case QXmlStreamReader::Comment:
            out_.writeComment(in.text().toString());
            return true;
        case QXmlStreamReader::ProcessingInstruction:
            out_.writeProcessingInstruction(in.processingInstructionTarget().toString(),
                                            in.processingInstructionData().toString());
            return true;
        default:
            return !scopes_.empty();
    }
}

}  // namespace soap
