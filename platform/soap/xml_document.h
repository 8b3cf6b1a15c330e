// XmlDocument: a parsed XML document held by counted reference, as a record member holds one.
// It keeps one element with everything inside it, re-written in a form that stands alone, and
// copies itself into and out of messages.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <memory>
#include <vector>

namespace soap {

class XmlDocument;
using XmlDocumentRef = std::shared_ptr<const XmlDocument>;

// Copies an element token by token as it is written, prefixes included (the attribute values of
// a schema name types by prefix), declaring on each element the prefixes it uses that the copy
// has not declared yet, so that the copy stands alone wherever it is written.
class ElementCopy {
  public:
    explicit ElementCopy(QXmlStreamWriter& out) : out_(out) {}
    // Copies the reader's current token; false once the first element copied has ended.
    bool copy(const QXmlStreamReader& in);

  private:
    void declare(const QString& prefix, const QString& uri);

    QXmlStreamWriter& out_;
    std::vector<QHash<QString, QString>> scopes_;  // prefix to namespace, per open element
};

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
    ElementCopy copier(out);
    const QString name = in.name().toString();
    const QString ns = in.namespaceUri().toString();
    for (bool more = copier.copy(in); more; more = copier.copy(in))
        next();
    return XmlDocumentRef(new XmlDocument(bytes, name, ns));
}

}  // namespace soap
