// The descriptor-driven XML writer shared by every contract.
#include "platform/soap/message_writer.h"

#include "platform/soap/attribute_text.h"
#include "platform/soap/error.h"
#include "platform/soap/namespaces.h"
#include "platform/soap/type_names.h"
#include "platform/soap/xml_values.h"

namespace soap {
namespace {

const QString kRequiredDateTime = QStringLiteral("0001-01-01T00:00:00");

template <class T>
const T* as(const Value& value) {
    return std::get_if<T>(&value);
}

QString xsdTypeOf(const QVariant& value, QString& text) {
    switch (value.typeId()) {
        case QMetaType::QString:
            text = value.toString();
            return QStringLiteral("string");
        case QMetaType::Int:
            text = QString::number(value.toInt());
            return QStringLiteral("int");
        case QMetaType::LongLong:
            text = QString::number(value.toLongLong());
            return QStringLiteral("long");
        case QMetaType::Bool:
            text = formatBoolean(value.toBool());
            return QStringLiteral("boolean");
        case QMetaType::Double:
            text = formatDouble(value.toDouble());
            return QStringLiteral("double");
        default:
            throw Error(QStringLiteral("a value of type %1 cannot be written as anyType")
                            .arg(QLatin1String(value.typeName())));
    }
}

// A record, decimal or date-time member set to null, as opposed to one never set.
bool holdsNullObject(const Value& value) {
    if (auto* record = as<std::unique_ptr<TRemotable>>(value))
        return !*record;
    if (auto* decimal = as<std::unique_ptr<TXSDecimal>>(value))
        return !*decimal;
    if (auto* dateTime = as<std::unique_ptr<TXSDateTime>>(value))
        return !*dateTime;
    return false;
}

}  // namespace

void MessageNamespaces::use(const QString& ns) {
    if (!ns.isEmpty() && !used_.contains(ns))
        used_.append(ns);
}

// The instance and schema namespaces keep their usual prefixes; the others are lettered.
void MessageNamespaces::declare(QXmlStreamWriter& xml) {
    static const QLatin1String kLetters("abcefghjklmnopqrtuvwxyz");
    int next = 0;
    for (const QString& ns : used_) {
        QString prefix;
        if (ns == kXsiNs) {
            prefix = QStringLiteral("i");
        } else if (ns == kXsdNs) {
            prefix = QStringLiteral("d");
        } else {
            prefix = next < kLetters.size() ? QString(QChar(kLetters[next]))
                                            : QStringLiteral("n%1").arg(next);
            ++next;
        }
        xml.writeNamespace(ns, prefix);
        declared_.append(ns);
    }
    used_.clear();
}

MessageWriter::MessageWriter(QXmlStreamWriter& xml, const TRemotableTypeRegistry& types,
                             bool qualified, MessageNamespaces* namespaces)
    : xml_(xml), types_(types), qualified_(qualified), namespaces_(namespaces) {}

void MessageWriter::startElement(const QString& ns, const QString& name) {
    if (collecting())
        namespaces_->use(ns);
    else
        xml_.writeStartElement(ns, name);
}

void MessageWriter::endElement() {
    if (!collecting())
        xml_.writeEndElement();
}

const ClassEntry& MessageWriter::classEntry(const ClassInfo& cls) const {
    const ClassEntry* entry = types_.classEntry(cls);
    if (!entry)
        throw Error(QStringLiteral("class %1 is not registered").arg(QLatin1String(cls.name)));
    return *entry;
}

QString MessageWriter::namespaceOf(const ArrayInfo& array) const {
    const InfoEntry* entry = types_.infoEntry(array);
    if (!entry)
        throw Error(
            QStringLiteral("list type %1 is not registered").arg(QLatin1String(array.name)));
    return entry->uri;
}

QString MessageWriter::namespaceOf(const EnumInfo& info) const {
    const InfoEntry* entry = types_.infoEntry(info);
    if (!entry)
        throw Error(
            QStringLiteral("enumeration %1 is not registered").arg(QLatin1String(info.name)));
    return entry->uri;
}

QString MessageWriter::itemNameOf(const ArrayInfo& array) const {
    return defaultItemName(array, types_);
}

void MessageWriter::writeRecord(const QString& ns, const QString& name, const TRemotable& record) {
    const ClassEntry& entry = classEntry(record.classInfo());
    startElement(ns, name);
    writeMembers(record, qualified_ ? entry.uri : QString());
    endElement();
}

void MessageWriter::writeMembers(const TRemotable& record, const QString& typeNs) {
    const ClassInfo& cls = record.classInfo();
    for (int i = 0; i < cls.memberCount; ++i) {
        if (!record.isPresent(i))
            continue;
        const MemberInfo& member = cls.members[i];
        const Value& value = record.valueAt(i);
        if (holdsNullObject(value) && !(member.flags & xoNillable))
            throw Error(QStringLiteral("%1 of %2 is set to null, but it may not be written as nil")
                            .arg(QLatin1String(member.name), QLatin1String(cls.name)));
        const QString ns = (member.flags & xoUnqualified) || typeNs.isEmpty()
                               ? QString()
                               : memberNamespace(cls, i, typeNs, types_);
        QString itemName;
        if (member.kind == Kind::Array) {
            if (const PropNameEntry* prop =
                    types_.externalPropName(cls, QLatin1String(member.name)))
                itemName = attributeValue(prop->externalName, u"ArrayItemName");
        }
        writeField(ns, QLatin1String(member.name), member, value, itemName);
    }
}

// Values whose text holds no markup, no carriage return and no character XML cannot carry.
void MessageWriter::writeValue(const QString& ns, const QString& name, const QString& text) {
    if (collecting())
        namespaces_->use(ns);
    else
        xml_.writeTextElement(ns, name, text);
}

void MessageWriter::writeText(const QString& ns, const QString& name, const QString& text) {
    if (!isXmlText(text))
        throw Error(
            QStringLiteral("the text of %1 holds a character that XML cannot carry").arg(name));
    startElement(ns, name);
    writeCharacters(text);
    endElement();
}

// A carriage return goes as a character reference: a reader turns a literal one into a line feed.
void MessageWriter::writeCharacters(const QString& text) {
    if (collecting())
        return;
    qsizetype from = 0;
    for (qsizetype cr; (cr = text.indexOf(u'\r', from)) >= 0; from = cr + 1) {
        if (cr > from)
            xml_.writeCharacters(text.sliced(from, cr - from));
        xml_.writeEntityReference(QStringLiteral("#13"));
    }
    if (from < text.size())
        xml_.writeCharacters(text.sliced(from));
}

void MessageWriter::writeNil(const QString& ns, const QString& name) {
    startElement(ns, name);
    if (collecting())
        namespaces_->use(kXsiNs);
    else
        xml_.writeAttribute(kXsiNs, QStringLiteral("nil"), QStringLiteral("true"));
    endElement();
}

const QString& MessageWriter::enumName(const EnumInfo& info, std::int32_t index) {
    if (index < 0 || index >= info.count)
        throw Error(QStringLiteral("%1 is no value of the enumeration %2")
                        .arg(index)
                        .arg(QLatin1String(info.name)));
    return enumNames(info, enumNames_)[index];
}

// A null value is nil whatever the flags: an empty element would read back as an empty text.
void MessageWriter::writeVariant(const QString& ns, const QString& name, const QVariant& value) {
    if (value.isNull()) {
        writeNil(ns, name);
        return;
    }
    QString text;
    QString type = xsdTypeOf(value, text);
    if (!isXmlText(text))
        throw Error(
            QStringLiteral("the text of %1 holds a character that XML cannot carry").arg(name));
    startElement(ns, name);
    if (collecting()) {
        namespaces_->use(kXsiNs);
        namespaces_->use(kXsdNs);
    } else {
        if (!namespaces_ || !namespaces_->isDeclared(kXsdNs))
            xml_.writeNamespace(kXsdNs, QStringLiteral("d"));
        xml_.writeAttribute(kXsiNs, QStringLiteral("type"), QStringLiteral("d:") + type);
    }
    writeCharacters(text);
    endElement();
}

void MessageWriter::writeField(const QString& ns, const QString& name, const MemberInfo& field,
                               const Value& value, const QString& itemName, const QString& itemNs) {
    const bool nillable = field.flags & xoNillable;
    switch (field.kind) {
        case Kind::String: {
            const QString* s = as<QString>(value);
            writeText(ns, name, s ? *s : QString());
            return;
        }
        case Kind::Int: {
            const std::int32_t* v = as<std::int32_t>(value);
            writeValue(ns, name, QString::number(v ? *v : 0));
            return;
        }
        case Kind::Short: {
            const std::int16_t* v = as<std::int16_t>(value);
            writeValue(ns, name, QString::number(v ? *v : 0));
            return;
        }
        case Kind::UnsignedByte: {
            const std::uint8_t* v = as<std::uint8_t>(value);
            writeValue(ns, name, QString::number(v ? *v : 0));
            return;
        }
        case Kind::Long: {
            const std::int64_t* v = as<std::int64_t>(value);
            writeValue(ns, name, QString::number(v ? *v : 0));
            return;
        }
        case Kind::Boolean: {
            const bool* v = as<bool>(value);
            writeValue(ns, name, formatBoolean(v && *v));
            return;
        }
        case Kind::Double: {
            const double* v = as<double>(value);
            writeValue(ns, name, formatDouble(v ? *v : 0.0));
            return;
        }
        case Kind::Enum: {
            const std::int32_t* v = as<std::int32_t>(value);
            writeValue(ns, name, enumName(*field.enumeration, v ? *v : 0));
            return;
        }
        case Kind::AnyType: {
            const QVariant* v = as<QVariant>(value);
            writeVariant(ns, name, v ? *v : QVariant());
            return;
        }
        case Kind::Decimal: {
            auto* v = as<std::unique_ptr<TXSDecimal>>(value);
            if (v && *v)
                writeValue(ns, name, (*v)->text());
            else if (field.required && !nillable)
                writeValue(ns, name, QStringLiteral("0"));
            else if (nillable)
                writeNil(ns, name);
            return;
        }
        case Kind::DateTime: {
            auto* v = as<std::unique_ptr<TXSDateTime>>(value);
            if (v && *v)
                writeValue(ns, name, (*v)->text());
            else if (field.required && !nillable)
                writeValue(ns, name, kRequiredDateTime);
            else if (nillable)
                writeNil(ns, name);
            return;
        }
        case Kind::XmlDocument: {
            auto* v = as<XmlDocumentRef>(value);
            writeDocument(ns, name, field, v ? *v : XmlDocumentRef());
            return;
        }
        case Kind::Record: {
            auto* v = as<std::unique_ptr<TRemotable>>(value);
            if (v && *v) {
                writeRecord(ns, name, **v);
            } else if (field.required) {
                std::unique_ptr<TRemotable> empty(field.record->create());
                writeRecord(ns, name, *empty);
            } else if (nillable) {
                writeNil(ns, name);
            }
            return;
        }
        case Kind::Array:
            writeList(ns, name, field, value, itemName, itemNs);
            return;
    }
}

// A member that refers to a global element is the document's root element itself; any other
// document member wraps the root element. A member without a document is an empty element.
// A document declares its own namespaces where it stands.
void MessageWriter::writeDocument(const QString& ns, const QString& name, const MemberInfo& field,
                                  const XmlDocumentRef& document) {
    const bool wrapped = !document || !(field.flags & xoElementRef);
    if (wrapped)
        startElement(ns, name);
    if (document && !collecting())
        document->writeTo(xml_);
    if (wrapped)
        endElement();
}

void MessageWriter::writeList(const QString& ns, const QString& name, const MemberInfo& field,
                              const Value& value, const QString& itemName, const QString& itemNs) {
    const ArrayInfo& array = *field.array;
    const bool unbounded = field.flags & xoUnbounded;
    const QString item = unbounded ? name : (itemName.isEmpty() ? itemNameOf(array) : itemName);
    const QString inner = unbounded ? ns
                                    : (!itemNs.isEmpty() ? itemNs
                                       : qualified_      ? namespaceOf(array)
                                                         : QString());
    if (!unbounded)
        startElement(ns, name);
    switch (array.itemKind) {
        case Kind::Record:
            if (auto* list = as<RecordList>(value)) {
                for (std::size_t k = 0; k < list->size(); ++k) {
                    if (const TRemotable* record = list->at(k))
                        writeRecord(inner, item, *record);
                    else
                        writeNil(inner, item);
                }
            }
            break;
        case Kind::String:
            if (auto* list = as<QStringList>(value)) {
                for (const QString& s : *list)
                    writeText(inner, item, s);
            }
            break;
        case Kind::Int:
        case Kind::Enum:
            if (auto* list = as<std::vector<std::int32_t>>(value)) {
                for (std::int32_t v : *list)
                    writeValue(inner, item,
                               array.itemKind == Kind::Int ? QString::number(v)
                                                           : enumName(*array.itemEnum, v));
            }
            break;
        case Kind::AnyType:
            if (auto* list = as<QVariantList>(value)) {
                for (const QVariant& v : *list)
                    writeVariant(inner, item, v);
            }
            break;
        case Kind::UnsignedByte:
            if (auto* bytes = as<QByteArray>(value))
                writeCharacters(QString::fromLatin1(bytes->toBase64()));
            break;
        default:
            throw Error(
                QStringLiteral("list type %1 has no item kind").arg(QLatin1String(array.name)));
    }
    if (!unbounded)
        endElement();
}

}  // namespace soap
