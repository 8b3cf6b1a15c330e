// MessageReader: reads records, their members and list items from XML, driven by the class
// descriptors and the remotable type registry. It refuses document type declarations and
// entity references, caps the nesting depth, and treats an unknown enumeration name or a
// malformed value as an error. The callers hold messages to a size limit before reading.
// In a SOAP-encoded message it reads an accessor that refers to a multi-reference value
// (href="#id") as that value, which counts towards the depth where the accessor stands; a value
// that is itself only a reference to another counts as one level deeper, so that the depth
// limit bounds a chain of them.
#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/soap/error.h"
#include "platform/soap/multi_refs.h"
#include "platform/soap/remotable.h"
#include "platform/soap/type_names.h"
#include "platform/soap/type_registry.h"

namespace soap {

// The bounds of a message that is read: its size in bytes, the nesting depth of elements and the
// attributes of an element.
struct ReaderLimits {
    static constexpr qsizetype kDefaultMaxBytes = qsizetype{16} * 1024 * 1024;
    static constexpr int kDefaultMaxDepth = 64;
    static constexpr int kDefaultMaxAttributes = 64;
    // What a small message may read again through references whatever its size.
    static constexpr qsizetype kMinReadAgainBytes = qsizetype{64} * 1024;

    qsizetype maxBytes = kDefaultMaxBytes;
    int maxDepth = kDefaultMaxDepth;
    int maxAttributes = kDefaultMaxAttributes;

    // Throws soap::Error for a message larger than maxBytes or with an element of more than
    // maxAttributes attributes, before it is parsed.
    void checkMessage(QByteArrayView message) const;
    // The bytes that the values of a message of messageBytes may take where they are read again
    // through further references: as many as the message holds, so that its reading costs about
    // what a message of twice its size would; at least kMinReadAgainBytes, at most maxBytes.
    qsizetype maxReadAgainBytes(qsizetype messageBytes) const;
};

class MessageReader {
  public:
    MessageReader(QXmlStreamReader& xml, const TRemotableTypeRegistry& types,
                  int maxDepth = ReaderLimits::kDefaultMaxDepth);

    // An unqualified reader (RPC-style messages) expects every member and list item without a
    // namespace; a qualified one (the default) in the namespace of its record or list type.
    void setQualified(bool qualified) { qualified_ = qualified; }
    // An encoded reader (RPC/encoded messages) takes every child element of a list as an item,
    // whatever its name, as SOAP encoding gives array members' names no meaning; a literal one
    // (the default) takes only the elements of the item name.
    void setEncoded(bool encoded) { encoded_ = encoded; }
    // The message's multi-reference values, which its accessors may refer to. A value read
    // again, for a second or further reference to it, adds its bytes to those read again, which
    // may take maxReadAgainBytes in all, so that values referred to many times cannot make the
    // reading run away.
    void setMultiRefs(const MultiRefs& values, qsizetype maxReadAgainBytes) {
        multiRefs_ = &values;
        maxReadAgainBytes_ = maxReadAgainBytes;
    }

    // Advances to the document's root element.
    void readRoot();
    // Advances to the next child element of the current element (true), or past the current
    // element's end (false). Text other than white space between elements is an error.
    bool nextChild();
    // Skips the current element and everything inside it.
    void skipElement();
    // Reads the text of the current element, which must hold no element.
    QString readText();
    // Reads all text inside the current element, its child elements' included, and that of the
    // values they refer to.
    QString readAllText();
    bool isNil() const;
    // Copies the current element with everything inside it into a document of its own.
    XmlDocumentRef captureElement();
    // Reads the current element as a record of the class; null for a nil element.
    std::unique_ptr<TRemotable> readRecord(const ClassInfo& cls);
    // Reads the current element as a value of the field's kind; itemName and itemNs override
    // the registry's item element for a list.
    Value readField(const MemberInfo& field, const QString& itemName = QString(),
                    const QString& itemNs = QString());

    QXmlStreamReader& xml() { return *xml_; }
    [[noreturn]] void fail(const QString& message) const;

  private:
    // A multi-reference value that an element refers to, reached through `links` values that
    // were each only a reference to the next.
    struct Reference {
        QString id;
        const XmlDocument* value = nullptr;
        int links = 0;
    };

    void next();
    // The value that the current element refers to; none for an element that holds its value
    // itself.
    std::optional<Reference> reference();
    // The id that an href names; fails for one that names no value of this message.
    QString idOf(QStringView href) const;
    // Adds a value read through a reference to the bytes read again, unless it is its first
    // reading.
    void countRead(const MultiRef& value);
    // Skips the referring element and runs `read` on the value in its place.
    template <class Read>
    auto readReferenced(const Reference& reference, Read read) -> decltype(read());
    void readMembers(TRemotable& record, const QString& typeNs);
    Value readList(const MemberInfo& field, const QString& itemName, const QString& itemNs);
    // Refuses the current element when its SOAP-ENC `attribute` ("offset" of a list, "position"
    // of an item) places it elsewhere than at `index`, where the list is read packed.
    void refusePlaced(QLatin1String attribute, int index) const;
    Value readItem(const ArrayInfo& array);
    QByteArray readBytes();
    XmlDocumentRef readDocument(const MemberInfo& field);
    std::int32_t readEnum(const EnumInfo& info);
    QVariant readVariant();
    const ClassEntry& classEntry(const ClassInfo& cls) const;
    // Runs a value conversion, turning its failure into a read error at the current position.
    template <class F>
    auto converted(F convert) -> decltype(convert()) {
        try {
            return convert();
        } catch (const Error& e) {
            fail(QString::fromUtf8(e.what()));
        }
    }

    QXmlStreamReader& message_;
    QXmlStreamReader* xml_;  // the message, or the multi-reference value being read
    const TRemotableTypeRegistry& types_;
    int maxDepth_;
    int depth_ = 0;
    bool qualified_ = true;
    bool encoded_ = false;
    EnumNameCache enumNames_;
    const MultiRefs* multiRefs_ = nullptr;
    qsizetype maxReadAgainBytes_ = 0;
    qsizetype readAgainBytes_ = 0;
    std::unordered_set<const MultiRef*> valuesRead_;
    std::vector<QString> resolving_;  // the ids of the values being read, outermost first
};

}  // namespace soap
