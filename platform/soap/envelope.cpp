// Writing request envelopes and reading response envelopes.
#include "platform/soap/envelope.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/soap/attribute_text.h"
#include "platform/soap/error.h"
#include "platform/soap/message_reader.h"
#include "platform/soap/message_writer.h"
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

QString returnNameOf(const InterfaceInfo& iface, const OperationInfo& operation,
                     const TInvokableClassRegistry& invocations) {
    const QString name = QLatin1String(operation.name);
    if (const MethodEntry* method = invocations.methodInfo(iface, name)) {
        QString returnName = attributeValue(method->returnName, u"ReturnName");
        if (!returnName.isEmpty())
            return returnName;
    }
    return name + QStringLiteral("Result");
}

class RequestWriter {
  public:
    RequestWriter(QXmlStreamWriter& xml, const TRemotableTypeRegistry& types)
        : xml_(xml), writer_(xml, types) {}

    void writeParameter(const QString& ns, const ParamDesc& param, const ParamEntry* entry,
                        const Argument& argument) {
        const std::uint8_t options = entry ? entry->options : 0;
        const QString elementNs = (options & xoUnqualified) ? QString() : ns;
        const QString name = QLatin1String(param.name);
        const MemberInfo field{param.name,   param.kind,        options,    false,
                               param.record, param.enumeration, param.array};
        QString itemName;
        QString itemNs;
        if (entry) {
            itemName = attributeValue(entry->namespaceText, u"ArrayItemName");
            if (param.kind == Kind::Array)
                itemNs = attributeValue(entry->namespaceText, u"Namespace");
        }
        if (auto* record = std::get_if<const TRemotable*>(&argument)) {
            if (*record)
                writer_.writeRecord(elementNs, name, **record);
            else
                writeMissing(elementNs, param, options);
        } else if (auto* list = std::get_if<const RecordList*>(&argument)) {
            writeRecords(elementNs, name, param, *list, itemName, itemNs);
        } else if (auto* decimal = std::get_if<const TXSDecimal*>(&argument)) {
            if (*decimal)
                writer_.writeField(elementNs, name, field,
                                   Value(std::make_unique<TXSDecimal>(**decimal)));
            else
                writeMissing(elementNs, param, options);
        } else if (auto* dateTime = std::get_if<const TXSDateTime*>(&argument)) {
            if (*dateTime)
                writer_.writeField(elementNs, name, field,
                                   Value(std::make_unique<TXSDateTime>(**dateTime)));
            else
                writeMissing(elementNs, param, options);
        } else {
            writer_.writeField(elementNs, name, field, toValue(argument), itemName, itemNs);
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
        xml_.writeStartElement(ns, QLatin1String(param.name));
        xml_.writeAttribute(kXsiNs, QStringLiteral("nil"), QStringLiteral("true"));
        xml_.writeEndElement();
    }

    void writeRecords(const QString& ns, const QString& name, const ParamDesc& param,
                      const RecordList* list, QString itemName, QString itemNs) {
        if (!list)
            throw Error(QStringLiteral("parameter %1 needs a list").arg(name));
        if (itemName.isEmpty())
            itemName = writer_.itemNameOf(*param.array);
        if (itemNs.isEmpty())
            itemNs = writer_.namespaceOf(*param.array);
        xml_.writeStartElement(ns, name);
        for (std::size_t k = 0; k < list->size(); ++k) {
            if (const TRemotable* item = list->at(k)) {
                writer_.writeRecord(itemNs, itemName, *item);
            } else {
                xml_.writeStartElement(itemNs, itemName);
                xml_.writeAttribute(kXsiNs, QStringLiteral("nil"), QStringLiteral("true"));
                xml_.writeEndElement();
            }
        }
        xml_.writeEndElement();
    }

    QXmlStreamWriter& xml_;
    MessageWriter writer_;
};

[[noreturn]] void raiseFault(MessageReader& reader) {
    QString code;
    QString text;
    QString detail;
    while (reader.nextChild()) {
        const QStringView name = reader.xml().name();
        if (name == QLatin1String("faultcode"))
            code = reader.readText().trimmed();
        else if (name == QLatin1String("faultstring"))
            text = reader.readText();
        else if (name == QLatin1String("detail"))
            detail = reader.readAllText().trimmed();
        else
            reader.skipElement();
    }
    throw Fault(code, text, detail);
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
    Request request;
    request.soapAction =
        QString(entry.soapAction).replace(QStringLiteral("%operationName%"), opName);
    QXmlStreamWriter xml(&request.envelope);
    xml.writeStartDocument();
    xml.writeNamespace(kSoapEnvelopeNs, QStringLiteral("s"));
    xml.writeNamespace(kXsiNs, QStringLiteral("i"));
    xml.writeStartElement(kSoapEnvelopeNs, QStringLiteral("Envelope"));
    xml.writeStartElement(kSoapEnvelopeNs, QStringLiteral("Body"));
    xml.writeStartElement(entry.ns, opName);
    RequestWriter writer(xml, types);
    for (int i = 0; i < operation.paramCount; ++i) {
        const ParamDesc& param = operation.params[i];
        writer.writeParameter(entry.ns, param,
                              invocations.paramInfo(iface, opName, QLatin1String(param.name)),
                              arguments[i]);
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return request;
}

std::unique_ptr<TRemotable> readResponse(const InterfaceInfo& iface, const OperationInfo& operation,
                                         const QByteArray& response,
                                         const TInvokableClassRegistry& invocations,
                                         const TRemotableTypeRegistry& types) {
    const InterfaceEntry& entry = interfaceOf(iface, invocations);
    const QString opName = QLatin1String(operation.name);
    const QString responseName = opName + QStringLiteral("Response");
    const QString resultName = returnNameOf(iface, operation, invocations);
    QXmlStreamReader xml(response);
    MessageReader reader(xml, types);
    reader.readRoot();
    if (xml.name() != QLatin1String("Envelope") || xml.namespaceUri() != kSoapEnvelopeNs)
        reader.fail(QStringLiteral("the response is no SOAP 1.1 envelope"));
    std::unique_ptr<TRemotable> result;
    bool found = false;
    while (reader.nextChild()) {
        if (xml.name() != QLatin1String("Body") || xml.namespaceUri() != kSoapEnvelopeNs) {
            reader.skipElement();
            continue;
        }
        while (reader.nextChild()) {
            if (xml.name() == QLatin1String("Fault") && xml.namespaceUri() == kSoapEnvelopeNs)
                raiseFault(reader);
            if (xml.name() != responseName || xml.namespaceUri() != entry.ns) {
                reader.skipElement();
                continue;
            }
            while (reader.nextChild()) {
                if (found || xml.name() != resultName || xml.namespaceUri() != entry.ns) {
                    reader.skipElement();
                    continue;
                }
                result = reader.readRecord(*operation.result);
                found = true;
            }
        }
    }
    if (!result)
        throw Error(QStringLiteral("the response to %1 holds no %2").arg(opName, resultName));
    return result;
}

}  // namespace soap
