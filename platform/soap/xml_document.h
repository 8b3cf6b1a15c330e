// XmlDocument: a parsed XML document held by counted reference, as a record member holds one.
// It keeps one element with everything inside it, re-written in a form that stands alone, and
// copies itself into and out of messages.
#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <memory>

namespace soap {

class XmlDocument;
using XmlDocumentRef = std::shared_ptr<const XmlDocument>;

class XmlDocument {
  public:
    // Parses a document of one root element; throws soap::Error for malformed XML, a document
    // type declaration or an entity reference.
    static XmlDocumentRef parse(const QByteArray& xml);

    // The root element and its content, UTF-8, with the namespace declarations it needs.
    const QByteArray& xml() const { return xml_; }
    const QString& rootName() const { return rootName_; }
    const QString& rootNamespace() const { return rootNamespace_; }

    // Writes the root element and its content at the writer's position.
    void writeTo(QXmlStreamWriter& out) const;

  private:
    friend class MessageReader;
    XmlDocument(QByteArray xml, QString rootName, QString rootNamespace);
    // Copies the element at which the reader stands into a new document; next advances the
    // reader by one token, with the caller's checks.
    template <class Next>
    static XmlDocumentRef capture(QXmlStreamReader& in, Next next);

    QByteArray xml_;
    QString rootName_;
    QString rootNamespace_;
};

template <class Next>
XmlDocumentRef XmlDocument::capture(QXmlStreamReader& in, Next next) {
    QByteArray bytes;
    QXmlStreamWriter out(&bytes);
    const QString name = in.name().toString();
    const QString ns = in.namespaceUri().toString();
    // Declarations first, so that the root element takes their prefixes.
    for (const auto& declaration : in.namespaceDeclarations())
        out.writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
    out.writeStartElement(ns, name);
    out.writeAttributes(in.attributes());
    for (int depth = 1; depth > 0;) {
        next();
        if (in.isStartElement())
            ++depth;
        else if (in.isEndElement())
            --depth;
        out.writeCurrentToken(in);
    }
    return XmlDocumentRef(new XmlDocument(bytes, name, ns));
}

}  // namespace soap
