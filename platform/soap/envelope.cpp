// Writing request envelopes and reading response envelopes.
#include "platform/soap/envelope.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

#include "platform/soap/attribute_text.h"
#include "platform/soap/error.h"
#include "platform/soap/message_reader.h"
#include "platform/soap/message_writer.h"
#include "platform/soap/multi_refs.h"
#include "platform/soap/namespaces.h"

namespace soap {
namespace {

const InterfaceEntry& interfaceOf(const InterfaceInfo& iface,
                                  const TInvokableClassRegistry& invocations) {
    const InterfaceEntry* entry = invocations.interfaceEntry(iface);
    if (!entry)
        throw Error(
            QStringLiteral("interface %1 is not registered").arg(QLatin1String(iface.name)));
    return *entry;
}

bool isDocument(const InterfaceEntry& entry) {
    return entry.invokeOptions & ioDocument;
}

bool isLatin1(const InterfaceEntry& entry) {
    return entry.encoding.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0;
}

// The namespace of a parameter's or the result's element.
QString elementNs(const InterfaceEntry& entry, const ParamEntry* info) {
    if (!isDocument(entry) || (info && (info->options & xoUnqualified)))
        return QString();
    return entry.ns;
}

// Whether the members and items inside a parameter's or the result's element are qualified.
bool qualifiedInside(const InterfaceEntry& entry, const ParamEntry* info) {
    return isDocument(entry) && !(info && (info->options & xoUnqualified));
}

QString returnNameOf(const InterfaceInfo& iface, const InterfaceEntry& entry,
                     const OperationInfo& operation, const TInvokableClassRegistry& invocations) {
    const QString name = QLatin1String(operation.name);
    if (const MethodEntry* method = invocations.methodInfo(iface, name)) {
        QString returnName = attributeValue(method->returnName, u"ReturnName");
        if (!returnName.isEmpty())
            return returnName;
    }
    return isDocument(entry) ? name + QStringLiteral("Result") : QStringLiteral("return");
}

MemberInfo fieldOf(const char* name, const ParamDesc& desc, const ParamEntry* info) {
    return MemberInfo{name,      desc.kind,   std::uint8_t(info ? info->options : 0),
                      false,     desc.record, desc.enumeration,
                      desc.array};
}

// ISO-8859-1 bytes of the text; a character outside it becomes a character reference, which
// only text and attribute values hold (element and attribute names are ASCII).
QByteArray latin1WithReferences(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        if (c < 0x100)
            out += char(c);
        else
            out += "&#" + QByteArray::number(quint32(c)) + ';';
    }
    return out;
}

class RequestWriter {
  public:
    RequestWriter(QXmlStreamWriter& xml, const TRemotableTypeRegistry& types, bool qualified,
                  MessageNamespaces& namespaces)
        : writer_(xml, types, qualified, &namespaces), qualified_(qualified) {}

    void writeParameter(const QString& ns, const ParamDesc& param, const ParamEntry* entry,
                        const Argument& argument) {
        const std::uint8_t options = entry ? entry->options : 0;
        const QString name = QLatin1String(param.name);
        const MemberInfo field = fieldOf(param.name, param, entry);
        QString itemName;
        QString itemNs;
        if (entry) {
            itemName = attributeValue(entry->namespaceText, u"ArrayItemName");
            if (param.kind == Kind::Array)
                itemNs = attributeValue(entry->namespaceText, u"Namespace");
        }
        if (auto* record = std::get_if<const TRemotable*>(&argument)) {
            if (*record)
                writer_.writeRecord(ns, name, **record);
            else
                writeMissing(ns, param, options);
        } else if (auto* list = std::get_if<const RecordList*>(&argument)) {
            writeRecords(ns, name, param, *list, itemName, itemNs);
        } else if (auto* decimal = std::get_if<const TXSDecimal*>(&argument)) {
            if (*decimal)
                writer_.writeField(ns, name, field, Value(std::make_unique<TXSDecimal>(**decimal)));
            else
                writeMissing(ns, param, options);
        } else if (auto* dateTime = std::get_if<const TXSDateTime*>(&argument)) {
            if (*dateTime)
                writer_.writeField(ns, name, field,
                                   Value(std::make_unique<TXSDateTime>(**dateTime)));
            else
                writeMissing(ns, param, options);
        } else {
            writer_.writeField(ns, name, field, toValue(argument), itemName, itemNs);
        }
    }

  private:
    static Value toValue(const Argument& argument) {
        return std::visit(
            [](const auto& v) -> Value {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_pointer_v<T>)
                    return Value();
                else
                    return Value(v);
            },
            argument);
    }

    void writeMissing(const QString& ns, const ParamDesc& param, std::uint8_t options) {
        if (!(options & xoNillable))
            throw Error(
                QStringLiteral("parameter %1 needs a value").arg(QLatin1String(param.name)));
        writer_.writeNil(ns, QLatin1String(param.name));
    }

    void writeRecords(const QString& ns, const QString& name, const ParamDesc& param,
                      const RecordList* list, QString itemName, QString itemNs) {
        if (!list)
            throw Error(QStringLiteral("parameter %1 needs a list").arg(name));
        if (itemName.isEmpty())
            itemName = writer_.itemNameOf(*param.array);
        if (itemNs.isEmpty() && qualified_)
            itemNs = writer_.namespaceOf(*param.array);
        writer_.startElement(ns, name);
        for (std::size_t k = 0; k < list->size(); ++k) {
            if (const TRemotable* item = list->at(k))
                writer_.writeRecord(itemNs, itemName, *item);
            else
                writer_.writeNil(itemNs, itemName);
        }
        writer_.endElement();
    }

    MessageWriter writer_;
    bool qualified_;
};

// A fault's parts may be given by reference in an encoded response, as any accessor of its body.
[[noreturn]] void raiseFault(MessageReader& reader) {
    static constexpr MemberInfo kFaultPart = {"fault", Kind::String, xoNillable, false};
    QString code;
    QString text;
    QString detail;
    while (reader.nextChild()) {
        const QStringView name = reader.xml().name();
        if (name == QLatin1String("faultcode"))
            code = std::get<QString>(reader.readField(kFaultPart)).trimmed();
        else if (name == QLatin1String("faultstring"))
            text = std::get<QString>(reader.readField(kFaultPart));
        else if (name == QLatin1String("detail"))
            detail = reader.readAllText().trimmed();
        else
            reader.skipElement();
    }
    throw Fault(code, text, detail);
}

bool isEnvelopeElement(const QXmlStreamReader& xml, QLatin1String name) {
    return xml.name() == name && xml.namespaceUri() == kSoapEnvelopeNs;
}

// Steps through the entries of the envelope's header and body, handing each to `header` or
// `body`, which reads or skips it.
template <class Header, class Body>
void walkEnvelope(MessageReader& reader, Header header, Body body) {
    const QXmlStreamReader& xml = reader.xml();
    reader.readRoot();
    if (!isEnvelopeElement(xml, QLatin1String("Envelope")))
        reader.fail(QStringLiteral("the response is no SOAP 1.1 envelope"));
    while (reader.nextChild()) {
        const bool isHeader = isEnvelopeElement(xml, QLatin1String("Header"));
        if (!isHeader && !isEnvelopeElement(xml, QLatin1String("Body"))) {
            reader.skipElement();
            continue;
        }
        while (reader.nextChild()) {
            if (isHeader)
                header();
            else
                body();
        }
    }
}

// The result and the output parameters that a response element may hold.
struct ExpectedElement {
    QString name;
    QString ns;
    const ParamDesc* desc;
    const ParamEntry* info;
    Value* slot;
    bool found = false;
};

// What a first reading of an encoded response's body finds: the entries that carry an id, the
// multi-reference values that its accessors may refer to, before or after them; and whether the
// response element holds an accessor of the result's own name (with no result, none does).
struct EncodedBody {
    MultiRefs values;
    bool namesResult = false;
};

EncodedBody readEncodedBody(const QByteArray& response, const TRemotableTypeRegistry& types,
                            const ReaderLimits& limits, const QString& responseName,
                            const QString& responseNs, const ExpectedElement* result) {
    QXmlStreamReader xml(response);
    MessageReader reader(xml, types, limits.maxDepth);
    EncodedBody body;
    walkEnvelope(
        reader, [&] { reader.skipElement(); },
        [&] {
            const QXmlStreamAttributes attributes = xml.attributes();
            const QString id = attributes.value(QString(), QLatin1String("id")).toString();
            if (!id.isEmpty()) {
                // A value that is only a reference to another is read as that one.
                MultiRef value;
                if (attributes.hasAttribute(QString(), QLatin1String("href"))) {
                    value.href = attributes.value(QString(), QLatin1String("href")).toString();
                    reader.skipElement();
                } else {
                    value.element = reader.captureElement();
                }
                if (!body.values.add(id, value))
                    reader.fail(QStringLiteral("two values of the message carry the id \"%1\"")
                                    .arg(id.left(80)));
                return;
            }
            if (!result || xml.name() != responseName || xml.namespaceUri() != responseNs) {
                reader.skipElement();
                return;
            }
            while (reader.nextChild()) {
                if (xml.name() == result->name && xml.namespaceUri() == result->ns)
                    body.namesResult = true;
                reader.skipElement();
            }
        });
    return body;
}

// A header entry meant for the client (it names no actor, or the next one) that must be
// understood refuses the message: the client understands no header entry.
void checkHeaderEntry(MessageReader& reader) {
    const QXmlStreamReader& xml = reader.xml();
    const QXmlStreamAttributes attributes = xml.attributes();
    const QStringView actor = attributes.value(kSoapEnvelopeNs, QLatin1String("actor"));
    const QStringView mustUnderstand =
        attributes.value(kSoapEnvelopeNs, QLatin1String("mustUnderstand")).trimmed();
    if ((actor.isEmpty() || actor == kSoapNextActor) &&
        (mustUnderstand == QLatin1String("1") || mustUnderstand == QLatin1String("true")))
        throw Error(QStringLiteral("the response's header entry %1 of namespace \"%2\" must be "
                                   "understood, and the client does not know it")
                        .arg(xml.name(), xml.namespaceUri()));
    reader.skipElement();
}

}  // namespace

Request writeRequest(const InterfaceInfo& iface, const OperationInfo& operation,
                     std::span<const Argument> arguments,
                     const TInvokableClassRegistry& invocations,
                     const TRemotableTypeRegistry& types) {
    const InterfaceEntry& entry = interfaceOf(iface, invocations);
    if (int(arguments.size()) != operation.paramCount)
        throw Error(QStringLiteral("%1 takes %2 arguments, not %3")
                        .arg(QLatin1String(operation.name))
                        .arg(operation.paramCount)
                        .arg(arguments.size()));
    const QString opName = QLatin1String(operation.name);
    QString text;
    QXmlStreamWriter xml(&text);
    MessageNamespaces namespaces;
    MessageWriter frame(xml, types, true, &namespaces);
    auto writeOperation = [&] {
        frame.startElement(entry.ns, opName);
        for (int i = 0; i < operation.paramCount; ++i) {
            const ParamDesc& param = operation.params[i];
            if (param.direction == Direction::Out)
                continue;
            const ParamEntry* info =
                invocations.paramInfo(iface, opName, QLatin1String(param.name));
            RequestWriter writer(xml, types, qualifiedInside(entry, info), namespaces);
            writer.writeParameter(elementNs(entry, info), param, info, arguments[i]);
        }
        frame.endElement();
    };
    namespaces.collect(writeOperation);
    xml.writeNamespace(kSoapEnvelopeNs, QStringLiteral("s"));
    namespaces.declare(xml);
    xml.writeStartElement(kSoapEnvelopeNs, QStringLiteral("Envelope"));
    xml.writeStartElement(kSoapEnvelopeNs, QStringLiteral("Body"));
    writeOperation();
    xml.writeEndElement();
    xml.writeEndElement();
    Request request;
    request.soapAction =
        QString(entry.soapAction).replace(QStringLiteral("%operationName%"), opName);
    request.encoding = isLatin1(entry) ? QStringLiteral("ISO-8859-1") : QStringLiteral("UTF-8");
    request.envelope = "<?xml version=\"1.0\" encoding=\"" + request.encoding.toLatin1() + "\"?>";
    request.envelope += isLatin1(entry) ? latin1WithReferences(text) : text.toUtf8();
    return request;
}

Reply readResponse(const InterfaceInfo& iface, const OperationInfo& operation,
                   const QByteArray& response, const TInvokableClassRegistry& invocations,
                   const TRemotableTypeRegistry& types, const ReaderLimits& limits) {
    limits.checkMessage(response);
    const InterfaceEntry& entry = interfaceOf(iface, invocations);
    const QString opName = QLatin1String(operation.name);
    const QString responseName = opName + QStringLiteral("Response");
    Reply reply;
    std::vector<ExpectedElement> expected;
    if (operation.result) {
        const QString resultName = returnNameOf(iface, entry, operation, invocations);
        const ParamEntry* info = invocations.paramInfo(iface, opName, resultName);
        expected.push_back(
            {resultName, elementNs(entry, info), operation.result, info, &reply.result});
    }
    for (int i = 0; i < operation.paramCount; ++i) {
        if (operation.params[i].direction != Direction::In)
            reply.outputs.emplace_back();
    }
    std::size_t output = 0;
    for (int i = 0; i < operation.paramCount; ++i) {
        const ParamDesc& param = operation.params[i];
        if (param.direction == Direction::In)
            continue;
        const QString name = QLatin1String(param.name);
        const ParamEntry* info = invocations.paramInfo(iface, opName, name);
        expected.push_back({name, elementNs(entry, info), &param, info, &reply.outputs[output++]});
    }
    QXmlStreamReader xml(response);
    MessageReader reader(xml, types, limits.maxDepth);
    const bool encoded = !isDocument(entry);
    reader.setEncoded(encoded);
    EncodedBody body;
    if (encoded) {
        body = readEncodedBody(response, types, limits, responseName, entry.ns,
                               operation.result ? &expected.front() : nullptr);
        reader.setMultiRefs(body.values, limits.maxReadAgainBytes(response.size()));
    }
    // The name of an encoded response's return accessor carries no meaning: without an accessor
    // of the result's own name, its first accessor that bears no other expected element's name
    // is the result.
    const bool resultByPlace = encoded && operation.result && !body.namesResult;
    const auto readBodyEntry = [&] {
        if (isEnvelopeElement(xml, QLatin1String("Fault")))
            raiseFault(reader);
        if (xml.name() != responseName || xml.namespaceUri() != entry.ns) {
            reader.skipElement();
            return;
        }
        while (reader.nextChild()) {
            auto it = std::find_if(expected.begin(), expected.end(), [&](const auto& e) {
                return !e.found && xml.name() == e.name && xml.namespaceUri() == e.ns;
            });
            if (it == expected.end() && resultByPlace && !expected.front().found)
                it = expected.begin();
            if (it == expected.end()) {
                reader.skipElement();
                continue;
            }
            QString itemName;
            QString itemNs;
            if (it->info) {
                itemName = attributeValue(it->info->namespaceText, u"ArrayItemName");
                itemNs = attributeValue(it->info->namespaceText, u"Namespace");
            }
            reader.setQualified(qualifiedInside(entry, it->info));
            *it->slot = reader.readField(
                fieldOf(it->desc->name ? it->desc->name : "result", *it->desc, it->info), itemName,
                itemNs);
            it->found = true;
        }
    };
    walkEnvelope(
        reader, [&] { checkHeaderEntry(reader); }, readBodyEntry);
    for (const ExpectedElement& e : expected) {
        const auto* record = std::get_if<std::unique_ptr<TRemotable>>(e.slot);
        if (!e.found || (e.desc->kind == Kind::Record && !(record && *record)))
            throw Error(QStringLiteral("the response to %1 holds no %2").arg(opName, e.name));
    }
    return reply;
}

}  // namespace soap
