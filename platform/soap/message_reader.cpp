// The descriptor-driven XML reader shared by every contract.
#include "platform/soap/message_reader.h"

#include <QScopeGuard>
#include <algorithm>
#include <map>

#include "platform/soap/attribute_count.h"
#include "platform/soap/attribute_text.h"
#include "platform/soap/error.h"
#include "platform/soap/namespaces.h"
#include "platform/soap/type_names.h"
#include "platform/soap/xml_values.h"

namespace soap {
namespace {

Value emptyList(const ArrayInfo& array) {
    switch (array.itemKind) {
        case Kind::Record:
            return RecordList();
        case Kind::String:
            return QStringList();
        case Kind::Int:
        case Kind::Enum:
            return std::vector<std::int32_t>();
        default:
            return QVariantList();
    }
}

void appendItem(Value& list, Value&& item) {
    if (auto* records = std::get_if<RecordList>(&list))
        records->append(std::move(std::get<std::unique_ptr<TRemotable>>(item)));
    else if (auto* strings = std::get_if<QStringList>(&list))
        strings->append(std::get<QString>(item));
    else if (auto* ints = std::get_if<std::vector<std::int32_t>>(&list))
        ints->push_back(std::get<std::int32_t>(item));
    else
        std::get<QVariantList>(list).append(std::get<QVariant>(item));
}

}  // namespace

void ReaderLimits::checkMessage(QByteArrayView message) const {
    if (message.size() > maxBytes)
        throw Error(QStringLiteral("the message holds %1 bytes, more than the limit of %2 bytes")
                        .arg(message.size())
                        .arg(maxBytes));
    if (const std::optional<qsizetype> line = lineOfManyAttributes(message, maxAttributes))
        throw Error(QStringLiteral("XML error at line %1: an element with more than %2 attributes")
                        .arg(*line)
                        .arg(maxAttributes));
}

qsizetype ReaderLimits::maxReadAgainBytes(qsizetype messageBytes) const {
    return std::min(maxBytes, std::max(messageBytes, kMinReadAgainBytes));
}

MessageReader::MessageReader(QXmlStreamReader& xml, const TRemotableTypeRegistry& types,
                             int maxDepth)
    : message_(xml), xml_(&xml), types_(types), maxDepth_(maxDepth) {
    xml_->setNamespaceProcessing(true);
}

void MessageReader::fail(const QString& message) const {
    QString where = QStringLiteral("line %1, column %2")
                        .arg(message_.lineNumber())
                        .arg(message_.columnNumber());
    if (!resolving_.empty())
        where += QStringLiteral(", in the value #%1 referred to there").arg(resolving_.back());
    throw Error(QStringLiteral("XML error at %1: %2").arg(where, message));
}

void MessageReader::next() {
    switch (xml_->readNext()) {
        case QXmlStreamReader::Invalid:
            fail(xml_->errorString());
        case QXmlStreamReader::DTD:
            fail(QStringLiteral("document type declarations are not accepted"));
        case QXmlStreamReader::EntityReference:
            fail(QStringLiteral("entity references are not accepted"));
        case QXmlStreamReader::StartElement:
            if (++depth_ > maxDepth_)
                fail(QStringLiteral("elements nested deeper than %1").arg(maxDepth_));
            break;
        case QXmlStreamReader::EndElement:
            --depth_;
            break;
        default:
            break;
    }
}

void MessageReader::readRoot() {
    while (!xml_->atEnd()) {
        next();
        if (xml_->isStartElement())
            return;
        if (xml_->isCharacters() && !xml_->isWhitespace())
            fail(QStringLiteral("text outside the root element"));
    }
    fail(QStringLiteral("the document holds no element"));
}

bool MessageReader::nextChild() {
    for (;;) {
        next();
        if (xml_->isStartElement())
            return true;
        if (xml_->isEndElement())
            return false;
        if (xml_->isCharacters() && !xml_->isWhitespace())
            fail(QStringLiteral("unexpected text \"%1\"").arg(xml_->text().left(40)));
        if (xml_->atEnd())
            fail(QStringLiteral("the document ends inside an element"));
    }
}

void MessageReader::skipElement() {
    const int depth = depth_;
    while (depth_ >= depth)
        next();
}

QString MessageReader::readText() {
    QString text;
    for (;;) {
        next();
        if (xml_->isCharacters())
            text += xml_->text();
        else if (xml_->isEndElement())
            return text;
        else if (xml_->isStartElement())
            fail(QStringLiteral("element %1 inside a value").arg(xml_->name()));
    }
}

bool MessageReader::isNil() const {
    QStringView nil = xml_->attributes().value(kXsiNs, QLatin1String("nil"));
    return nil == QLatin1String("true") || nil == QLatin1String("1");
}

XmlDocumentRef MessageReader::captureElement() {
    return XmlDocument::capture(*xml_, [this] { next(); });
}

QString MessageReader::idOf(QStringView href) const {
    if (!href.startsWith(u'#'))
        fail(QStringLiteral("the reference \"%1\" is to no value of this message")
                 .arg(href.left(80)));
    return href.mid(1).toString();
}

std::optional<MessageReader::Reference> MessageReader::reference() {
    if (!multiRefs_)
        return std::nullopt;
    const QXmlStreamAttributes attributes = xml_->attributes();
    if (!attributes.hasAttribute(QString(), QLatin1String("href")))
        return std::nullopt;
    Reference reference{idOf(attributes.value(QString(), QLatin1String("href"))), nullptr, 0};
    const QString first = reference.id;
    std::vector<QString> links;
    for (;;) {
        const MultiRef* value = multiRefs_->find(reference.id);
        if (!value)
            fail(QStringLiteral("the reference \"#%1\" names no value of the message")
                     .arg(reference.id.left(80)));
        const auto holds = [&](const std::vector<QString>& ids) {
            return std::find(ids.begin(), ids.end(), reference.id) != ids.end();
        };
        if (holds(resolving_) || holds(links))
            fail(QStringLiteral("the reference \"#%1\" is circular: the value holds itself")
                     .arg(reference.id.left(80)));
        countRead(*value);
        if (value->element) {
            reference.value = value->element.get();
            return reference;
        }
        if (depth_ + ++reference.links > maxDepth_)
            fail(QStringLiteral("the reference \"#%1\" starts a chain of references nested "
                                "deeper than %2")
                     .arg(first.left(80))
                     .arg(maxDepth_));
        links.push_back(reference.id);
        reference.id = idOf(value->href);
    }
}

void MessageReader::countRead(const MultiRef& value) {
    if (valuesRead_.insert(&value).second)
        return;
    readAgainBytes_ += value.element ? value.element->xml().size() : value.href.size();
    if (readAgainBytes_ > maxReadAgainBytes_)
        fail(QStringLiteral("the values read again through references take more than the limit "
                            "of %1 bytes")
                 .arg(maxReadAgainBytes_));
}

template <class Read>
auto MessageReader::readReferenced(const Reference& reference, Read read) -> decltype(read()) {
    skipElement();
    QXmlStreamReader in(reference.value->xml());
    in.setNamespaceProcessing(true);
    QXmlStreamReader* const outer = xml_;
    const int depth = depth_;
    xml_ = &in;
    depth_ = depth + reference.links;
    resolving_.push_back(reference.id);
    const auto restore = qScopeGuard([&] {
        xml_ = outer;
        depth_ = depth;
        resolving_.pop_back();
    });
    readRoot();
    return read();
}

QString MessageReader::readAllText() {
    if (const std::optional<Reference> value = reference())
        return readReferenced(*value, [&] { return readAllText(); });
    QString text;
    const int depth = depth_;
    for (next(); depth_ >= depth; next()) {
        if (xml_->isCharacters())
            text += xml_->text();
        else if (xml_->isStartElement())
            text += readAllText();
    }
    return text;
}

const ClassEntry& MessageReader::classEntry(const ClassInfo& cls) const {
    const ClassEntry* entry = types_.classEntry(cls);
    if (!entry)
        throw Error(QStringLiteral("class %1 is not registered").arg(QLatin1String(cls.name)));
    return *entry;
}

std::unique_ptr<TRemotable> MessageReader::readRecord(const ClassInfo& cls) {
    if (isNil()) {
        skipElement();
        return nullptr;
    }
    std::unique_ptr<TRemotable> record(cls.create());
    readMembers(*record, qualified_ ? classEntry(cls).uri : QString());
    return record;
}

void MessageReader::readMembers(TRemotable& record, const QString& typeNs) {
    const ClassInfo& cls = record.classInfo();
    std::map<int, Value> unbounded;
    // Inherited members stay in their base type's namespace.
    std::vector<QString> inherited;
    if (cls.parent && !typeNs.isEmpty()) {
        for (int i = 0; i < cls.memberCount; ++i)
            inherited.push_back(memberNamespace(cls, i, typeNs, types_));
    }
    int hint = 0;
    while (nextChild()) {
        const QStringView name = xml_->name();
        const QStringView ns = xml_->namespaceUri();
        int found = -1;
        for (int k = 0; k < cls.memberCount && found < 0; ++k) {
            int i = (hint + k) % cls.memberCount;
            const MemberInfo& m = cls.members[i];
            const QStringView memberNs = (m.flags & xoUnqualified) ? QStringView()
                                         : inherited.empty()       ? QStringView(typeNs)
                                                                   : QStringView(inherited[i]);
            // A reference to a global element is matched by its local name alone.
            if (name == QLatin1String(m.name) && ((m.flags & xoElementRef) || ns == memberNs))
                found = i;
        }
        if (found < 0) {
            skipElement();
            continue;
        }
        hint = found;
        const MemberInfo& member = cls.members[found];
        if (member.flags & xoUnbounded) {
            Value& list = unbounded[found];
            if (std::holds_alternative<std::monostate>(list))
                list = emptyList(*member.array);
            appendItem(list, readItem(*member.array));
            continue;
        }
        QString itemName;
        if (member.kind == Kind::Array) {
            if (const PropNameEntry* prop =
                    types_.externalPropName(cls, QLatin1String(member.name)))
                itemName = attributeValue(prop->externalName, u"ArrayItemName");
        }
        record.assignAt(found, readField(member, itemName));
    }
    for (auto& [index, list] : unbounded)
        record.assignAt(index, std::move(list));
}

QByteArray MessageReader::readBytes() {
    QString text = readText();
    text.removeIf([](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; });
    auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || text.size() % 4 != 0)
        fail(QStringLiteral("the byte stream is not valid base64"));
    return *decoded;
}

std::int32_t MessageReader::readEnum(const EnumInfo& info) {
    const QString text = readText();
    const qsizetype index = enumNames(info, enumNames_).indexOf(text);
    if (index < 0)
        fail(QStringLiteral("\"%1\" is no value of the enumeration %2")
                 .arg(text.left(60), QLatin1String(info.name)));
    return std::int32_t(index);
}

QVariant MessageReader::readVariant() {
    if (isNil()) {
        skipElement();
        return QVariant();
    }
    // The prefix of the xsi:type value is taken to name the XML Schema namespace.
    QStringView type = xml_->attributes().value(kXsiNs, QLatin1String("type"));
    const QString typeName = type.mid(type.indexOf(u':') + 1).toString();
    const QString text = readText();
    if (typeName.isEmpty() || typeName == QLatin1String("string"))
        return text;
    if (typeName == QLatin1String("int"))
        return converted([&] { return parseInt32(text); });
    if (typeName == QLatin1String("long"))
        return converted([&] { return qlonglong(parseInt64(text)); });
    if (typeName == QLatin1String("boolean"))
        return converted([&] { return parseBoolean(text); });
    if (typeName == QLatin1String("double"))
        return converted([&] { return parseDouble(text); });
    fail(QStringLiteral("anyType value of the unknown type %1").arg(typeName));
}

Value MessageReader::readItem(const ArrayInfo& array) {
    if (const std::optional<Reference> value = reference())
        return readReferenced(*value, [&] { return readItem(array); });
    switch (array.itemKind) {
        case Kind::Record:
            return readRecord(*array.itemRecord);
        case Kind::String:
            if (isNil()) {
                skipElement();
                return QString();
            }
            return readText();
        case Kind::Int: {
            const QString text = readText();
            return converted([&] { return parseInt32(text); });
        }
        case Kind::Enum:
            return readEnum(*array.itemEnum);
        case Kind::AnyType:
            return readVariant();
        default:
            fail(QStringLiteral("list type %1 has no item kind").arg(QLatin1String(array.name)));
    }
}

// A member that refers to a global element is the document's root element; any other document
// member holds the root element inside it, and an empty member holds no document.
XmlDocumentRef MessageReader::readDocument(const MemberInfo& field) {
    if (!(field.flags & xoElementRef)) {
        if (!nextChild())
            return XmlDocumentRef();
    }
    XmlDocumentRef document = captureElement();
    if (!(field.flags & xoElementRef)) {
        while (nextChild())
            skipElement();
    }
    return document;
}

Value MessageReader::readList(const MemberInfo& field, const QString& itemName,
                              const QString& itemNs) {
    const ArrayInfo& array = *field.array;
    const QString item = itemName.isEmpty() ? defaultItemName(array, types_) : itemName;
    QString ns = itemNs;
    if (ns.isEmpty() && qualified_) {
        const InfoEntry* entry = types_.infoEntry(array);
        if (!entry)
            throw Error(
                QStringLiteral("list type %1 is not registered").arg(QLatin1String(array.name)));
        ns = entry->uri;
    }
    if (array.itemKind == Kind::UnsignedByte)
        return readBytes();
    if (encoded_)
        refusePlaced(QLatin1String("offset"), 0);
    Value list = emptyList(array);
    for (int index = 0; nextChild(); ++index) {
        if (!encoded_ && (xml_->name() != item || xml_->namespaceUri() != ns)) {
            skipElement();
            continue;
        }
        if (encoded_)
            refusePlaced(QLatin1String("position"), index);
        appendItem(list, readItem(array));
    }
    return list;
}

void MessageReader::refusePlaced(QLatin1String attribute, int index) const {
    const QStringView placed = xml_->attributes().value(kSoapEncodingNs, attribute);
    if (placed.isNull() || placed.trimmed() == QStringLiteral("[%1]").arg(index))
        return;
    fail(QStringLiteral("the element %1 is placed by its %2 \"%3\": partial and sparse lists are "
                        "not read")
             .arg(xml_->name(), attribute, placed.left(80)));
}

Value MessageReader::readField(const MemberInfo& field, const QString& itemName,
                               const QString& itemNs) {
    if (const std::optional<Reference> value = reference())
        return readReferenced(*value, [&] { return readField(field, itemName, itemNs); });
    if (field.kind == Kind::XmlDocument)
        return readDocument(field);
    const bool nil = isNil();
    if (nil && field.kind != Kind::Record && field.kind != Kind::AnyType) {
        if (!(field.flags & xoNillable) && field.kind != Kind::String)
            fail(QStringLiteral("%1 may not be nil").arg(QLatin1String(field.name)));
        skipElement();
        switch (field.kind) {
            case Kind::Decimal:
            case Kind::DateTime:
            case Kind::Array:
                return Value();
            case Kind::String:
                return QString();
            case Kind::Int:
            case Kind::Enum:
                return std::int32_t(0);
            case Kind::Short:
                return std::int16_t(0);
            case Kind::UnsignedByte:
                return std::uint8_t(0);
            case Kind::Long:
                return std::int64_t(0);
            case Kind::Boolean:
                return false;
            default:
                return 0.0;
        }
    }
    switch (field.kind) {
        case Kind::String:
            return readText();
        case Kind::Enum:
            return readEnum(*field.enumeration);
        case Kind::AnyType:
            return readVariant();
        case Kind::Record:
            if (nil && !(field.flags & xoNillable))
                fail(QStringLiteral("%1 may not be nil").arg(QLatin1String(field.name)));
            return readRecord(*field.record);
        case Kind::Array:
            return readList(field, itemName, itemNs);
        default:
            break;
    }
    const QString text = readText();
    switch (field.kind) {
        case Kind::Int:
            return converted([&] { return parseInt32(text); });
        case Kind::Short:
            return converted([&] { return parseInt16(text); });
        case Kind::UnsignedByte:
            return converted([&] { return parseUInt8(text); });
        case Kind::Long:
            return converted([&] { return parseInt64(text); });
        case Kind::Boolean:
            return converted([&] { return parseBoolean(text); });
        case Kind::Double:
            return converted([&] { return parseDouble(text); });
        case Kind::Decimal:
            return converted([&] { return std::make_unique<TXSDecimal>(text.trimmed()); });
        case Kind::DateTime:
            return converted([&] { return std::make_unique<TXSDateTime>(text.trimmed()); });
        default:
            break;
    }
    fail(QStringLiteral("member %1 has no kind").arg(QLatin1String(field.name)));
}

}  // namespace soap
