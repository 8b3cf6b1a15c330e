// Requests and responses of the NF-e and MDF-e operations over a scripted transport. Every
// operation: its SOAP action, its request element with the parameter elements in order, and its
// result read from the response element named after it. A sample of operations whose arguments
// hold every kind of member: the request read back by the run time's reader and written again
// alike, and its names and namespaces checked by Qt's XML reader against the services' types.
#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <deque>
#include <map>

#include "platform/soap/attribute_text.h"
#include "platform/soap/client.h"
#include "services/cargo/ws_cargas.h"
#include "tests/services/cargo/record_filler.h"
#include "tests/services/cargo/scripted_transport.h"
#include "tests/services/fiscal/fiscal_contracts.h"

namespace {

// An element as Qt's reader sees it: namespace, local name, text and children.
struct Element {
    QString ns;
    QString name;
    QString text;
    // Children are kept in document order, which lets the tests index parameter elements by
    // parameter position.
    std::vector<Element> children;
};

// The reader must be on a start element. It then runs to the matching end element, recursing on
// each child start so that nested end elements are consumed by the recursion. Every character run
// is appended to text, including whitespace between children, and a reader error stops the loop
// early.
Element readElement(QXmlStreamReader& xml) {
    Element e;
    e.ns = xml.namespaceUri().toString();
    e.name = xml.name().toString();
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.hasError()) {
        if (xml.isStartElement())
            e.children.push_back(readElement(xml));
        else if (xml.isCharacters())
            e.text += xml.text();
    }
    return e;
}

// The operation element of a request envelope (Envelope, Body, operation).
Element operationElement(const QByteArray& envelope) {
    QXmlStreamReader xml(envelope);
    // This moves to the first start element, the Envelope, so that readElement takes the whole
    // tree from there.
    xml.readNextStartElement();
    Element root = readElement(xml);
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The Envelope's first child must be Body, and Body's first child the operation. A missing
    // level gives an empty Element, and its zero children make the callers' size assertions fail.
    if (root.children.empty() || root.children[0].children.empty()) {
        ADD_FAILURE() << "no operation element";
        return {};
    }
    return root.children[0].children[0];
}

// Arguments for every parameter as its kind wants them. Filled ones hold text with markup and a
// carriage return, every record filled by the seeded filler, lists of two items, all 256 byte
// values; plain ones an empty record and empty lists.
struct Arguments {
    // There is one argument per parameter, in parameter order. Pointer alternatives refer to the
    // members below, so an Arguments must outlive every write that uses its values.
    std::vector<soap::Argument> values;
    // Deques keep the addresses of existing elements when they grow, which the record and list
    // pointers stored in values depend on.
    std::deque<std::unique_ptr<soap::TRemotable>> records;
    std::deque<soap::RecordList> lists;
    soap::TXSDecimal decimal{QStringLiteral("-1234.50")};
    soap::TXSDateTime dateTime{QStringLiteral("2024-03-05T06:00:00-03:00")};
    QByteArray bytes;

    Arguments(const soap::OperationInfo& op, bool filled) {
        // The bytes 0 through 255 go in, in order and 256 in all, so the base64 check in
        // checkParameter covers every byte value.
        for (int i = 0; i <= 255; ++i)
            bytes += char(i);
        RecordFiller filler;
        for (int i = 0; i < op.paramCount; ++i) {
            const soap::ParamDesc& p = op.params[i];
            switch (p.kind) {
                case soap::Kind::String:
                    // For example, filled parameter 2 gives "2 <&> ação", a carriage return and
                    // line feed, then "fim". This exercises escaping, non-ASCII text and a
                    // carriage return.
                    values.emplace_back(filled ? QStringLiteral("%1 <&> ação\r\nfim").arg(i)
                                               : QStringLiteral("x"));
                    break;
                case soap::Kind::Int:
                    // Filled parameter 0 gets -1000 and parameter 3 gets -4000. Plain arguments
                    // get the index itself.
                    values.emplace_back(std::int32_t(filled ? -1000 * (i + 1) : i));
                    break;
                case soap::Kind::Decimal:
                    values.emplace_back(static_cast<const soap::TXSDecimal*>(&decimal));
                    break;
                case soap::Kind::DateTime:
                    values.emplace_back(static_cast<const soap::TXSDateTime*>(&dateTime));
                    break;
                case soap::Kind::Enum:
                    // This is the last enumerator, count - 1. Its written name is what kLastValues
                    // holds for the sample's enumerations.
                    values.emplace_back(std::int32_t(p.enumeration->count - 1));
                    break;
                case soap::Kind::Record: {
                    records.emplace_back(p.record->create());
                    if (filled)
                        filler.fill(*records.back(), 0);
                    values.emplace_back(static_cast<const soap::TRemotable*>(records.back().get()));
                    break;
                }
                case soap::Kind::Array:
                    values.push_back(list(*p.array, filled, filler));
                    break;
                default:
                    // The failure is recorded, and an empty argument keeps values aligned with the
                    // parameter positions.
                    ADD_FAILURE() << "no argument for " << p.name;
                    values.emplace_back();
            }
        }
    }

    soap::Argument list(const soap::ArrayInfo& array, bool filled, RecordFiller& filler) {
        switch (array.itemKind) {
            case soap::Kind::UnsignedByte:
                // Plain arguments send a single byte instead of the 256-byte table.
                return filled ? bytes : QByteArray("x");
            case soap::Kind::String:
                // There are two items, the second an empty string, plus a carriage return and line
                // feed inside the first.
                return filled ? QStringList{QStringLiteral("a\r\nb"), QString()} : QStringList();
            case soap::Kind::Int:
                return filled ? std::vector<std::int32_t>{7, -7} : std::vector<std::int32_t>();
            // Any other item kind is treated as a record list: it gets two filled items, or none
            // when plain. The returned pointer refers into the lists deque.
            default: {
                soap::RecordList& items = lists.emplace_back();
                if (filled) {
                    for (int k = 0; k < 2; ++k) {
                        std::unique_ptr<soap::TRemotable> item(array.itemRecord->create());
                        filler.fill(*item, 1);
                        items.append(std::move(item));
                    }
                }
                return static_cast<const soap::RecordList*>(&items);
            }
        }
    }
};

QByteArray response(const soap::OperationInfo& op) {
    // The canned reply is an element named after the operation plus "Response" in the tempuri
    // namespace. It holds the operation name plus "Result", whose members Mensagem "ok" and Status
    // true sit in the ZEV.WebService data-contract namespace.
    return QStringLiteral(
               "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
               "<%1Response xmlns=\"http://tempuri.org/\"><%1Result xmlns:a=\"%2\">"
               "<a:Mensagem>ok</a:Mensagem><a:Status>true</a:Status></%1Result>"
               "</%1Response></s:Body></s:Envelope>")
        .arg(QLatin1String(op.name), dc("ZEV.WebService"))
        .toUtf8();
}

TEST(FiscalMessages, EveryOperationSendsItsActionAndElementsAndReadsItsResultElement) {
    for (const FiscalInterface& f : fiscalInterfaces()) {
        // Each interface gets fresh registries holding the cargo contract and that interface's
        // contract only.
        Registries r({&cargo::contractInfo(), &f.contract});
        for (int slot = 0; slot < f.iface.operationCount; ++slot) {
            const soap::OperationInfo& op = f.iface.operations[slot];
            // A new transport for each operation means the captured request belongs to this call
            // alone.
            ScriptedTransport transport;
            transport.response = response(op);
            soap::Client client(f.iface, transport, r.invocations, r.types);
            // Plain arguments suffice here because this test checks only the action, the element
            // names and the result.
            Arguments arguments(op, false);
            soap::Reply reply = client.invoke(slot, arguments.values);

            // The expected action is the tempuri base, the interface name and the operation name
            // joined by slashes.
            EXPECT_EQ(transport.request.soapAction,
                      QStringLiteral("http://tempuri.org/%1/%2")
                          .arg(QLatin1String(f.iface.name), QLatin1String(op.name)));
            const Element request = operationElement(transport.request.envelope);
            EXPECT_EQ(request.ns, kTempuri) << op.name;
            EXPECT_EQ(request.name, QLatin1String(op.name));
            // A fatal mismatch here ends the whole test, skipping the remaining operations and
            // interfaces.
            ASSERT_EQ(request.children.size(), std::size_t(op.paramCount)) << op.name;
            for (int i = 0; i < op.paramCount; ++i) {
                EXPECT_EQ(request.children[i].ns, kTempuri) << op.name;
                EXPECT_EQ(request.children[i].name, QLatin1String(op.params[i].name)) << op.name;
            }
            auto* result = std::get_if<std::unique_ptr<soap::TRemotable>>(&reply.result);
            ASSERT_TRUE(result && *result) << op.name;
            EXPECT_EQ(&(*result)->classInfo(), op.result->record) << op.name;
            // Positions 2 and 4 of the result record are where the test expects the canned
            // Mensagem and Status to land, for every operation's result class.
            EXPECT_EQ(std::get<QString>((*result)->valueAt(2)), "ok") << op.name;
            EXPECT_TRUE(std::get<bool>((*result)->valueAt(4))) << op.name;
        }
    }
}

// The parameters of a written request, read back by the run time's reader.
std::vector<soap::Value> readArguments(const FiscalInterface& f, const soap::OperationInfo& op,
                                       const QByteArray& envelope, const Registries& r) {
    QXmlStreamReader xml(envelope);
    soap::MessageReader reader(xml, r.types);
    // readRoot enters the Envelope. The first nextChild moves to Body, the second to the
    // operation, and each later one to the next parameter element.
    reader.readRoot();
    EXPECT_TRUE(reader.nextChild());  // Body
    EXPECT_TRUE(reader.nextChild());  // the operation
    std::vector<soap::Value> values;
    // The loop stops at paramCount or when the operation has no more children. A short request
    // therefore gives fewer values, which the caller's size assertion catches.
    for (int i = 0; i < op.paramCount && reader.nextChild(); ++i) {
        const soap::ParamDesc& p = op.params[i];
        // The registered parameter entry supplies the list item name, the item namespace and the
        // options from its attribute text. Without an entry these stay empty and the options are
        // 0.
        const soap::ParamEntry* info =
            r.invocations.paramInfo(f.iface, QLatin1String(op.name), QLatin1String(p.name));
        QString itemName;
        QString itemNs;
        if (info) {
            itemName = soap::attributeValue(info->namespaceText, u"ArrayItemName");
            itemNs = soap::attributeValue(info->namespaceText, u"Namespace");
        }
        const soap::MemberInfo field{p.name, p.kind,   std::uint8_t(info ? info->options : 0),
                                     false,  p.record, p.enumeration,
                                     p.array};
        values.push_back(reader.readField(field, itemName, itemNs));
    }
    return values;
}

soap::Argument argumentOf(const soap::Value& value) {
    // A read value is turned back into the argument form writeRequest takes. Owning pointers
    // become const pointers and a record list becomes its address, all pointing into the read
    // vector, which must outlive the second write. XML documents and variant lists become empty
    // arguments, and every other value is passed as it is.
    return std::visit(
        [](const auto& v) -> soap::Argument {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::unique_ptr<soap::TXSDecimal>>)
                return static_cast<const soap::TXSDecimal*>(v.get());
            else if constexpr (std::is_same_v<T, std::unique_ptr<soap::TXSDateTime>>)
                return static_cast<const soap::TXSDateTime*>(v.get());
            else if constexpr (std::is_same_v<T, std::unique_ptr<soap::TRemotable>>)
                return static_cast<const soap::TRemotable*>(v.get());
            else if constexpr (std::is_same_v<T, soap::RecordList>)
                return &v;
            else if constexpr (std::is_same_v<T, soap::XmlDocumentRef> ||
                               std::is_same_v<T, QVariantList>)
                return std::monostate();
            else
                return v;
        },
        value);
}

// The values of the enumerations that the sample sends (each its last value).
const std::map<QString, QString> kLastValues = {
    {"TipoDocumentoRetorno", "Todos"},
    {"StatusMDFe", "EventoInclusaoMotoristaEnviado"},
};

// Names and namespaces of a parameter element against the service's parameter type.
void checkParameter(const FiscalInterface& f, const soap::ParamDesc& p, const Element& e,
                    const Arguments& sent, int index) {
    const QString where = QLatin1String(p.name);
    switch (p.kind) {
        case soap::Kind::Record: {
            // Every member of a record parameter must be in the namespace listed for the record's
            // class name.
            const QString ns = dc(parameterType(f.iface, p.record->name).ns);
            ASSERT_FALSE(e.children.empty()) << where.toStdString();
            QStringList names;
            for (const Element& member : e.children) {
                EXPECT_EQ(member.ns, ns) << (where + u'.' + member.name).toStdString();
                names << member.name;
            }
            // Members must appear in ascending order as std::sort on QString compares them. For
            // example, members A, C, B would fail.
            QStringList ordinal = names;
            std::sort(ordinal.begin(), ordinal.end());
            EXPECT_EQ(names, ordinal) << where.toStdString();
            break;
        }
        case soap::Kind::Array: {
            const ParameterType& type = parameterType(f.iface, p.array->name);
            // A type with no item name is a byte list. It is written as base64 text with no child
            // elements, and that text must decode to the 256 sent bytes.
            if (!type.item) {
                EXPECT_TRUE(e.children.empty());
                EXPECT_EQ(QByteArray::fromBase64(e.text.toLatin1()), sent.bytes);
                break;
            }
            // Filled lists always carry two items, each named and namespaced as the table says.
            ASSERT_EQ(e.children.size(), 2u) << where.toStdString();
            for (const Element& item : e.children) {
                EXPECT_EQ(item.ns, dc(type.ns)) << where.toStdString();
                EXPECT_EQ(item.name, QLatin1String(type.item)) << where.toStdString();
            }
            break;
        }
        case soap::Kind::Enum:
            // Filled enumeration arguments are count - 1, so the text must be the last
            // enumerator's name from kLastValues.
            EXPECT_EQ(e.text, kLastValues.at(QLatin1String(p.enumeration->name)));
            break;
        case soap::Kind::String:
            // Qt's reader decodes entities, so the sent text, with its markup characters and
            // carriage return, must come back unchanged.
            EXPECT_EQ(e.text, std::get<QString>(sent.values[index]));
            break;
        case soap::Kind::Decimal:
            EXPECT_EQ(e.text, "-1234.50");
            break;
        case soap::Kind::DateTime:
            EXPECT_EQ(e.text, "2024-03-05T06:00:00-03:00");
            break;
        default:
            // The remaining kinds are ints, written as plain decimal text.
            EXPECT_EQ(e.text, QString::number(std::get<std::int32_t>(sent.values[index])));
    }
}

struct SampleCase {
    int contract;  // index into fiscalInterfaces()
    const char* operation;
};

class FiscalSample : public testing::TestWithParam<SampleCase> {};

TEST_P(FiscalSample, RequestsReadBackAndWriteAgainAlikeWithTheServicesNamesAndNamespaces) {
    const FiscalInterface& f = fiscalInterfaces()[GetParam().contract];
    // The operation is found by a linear search over the interface's operations by name.
    int slot = 0;
    while (slot < f.iface.operationCount &&
           std::strcmp(f.iface.operations[slot].name, GetParam().operation) != 0)
        ++slot;
    ASSERT_LT(slot, f.iface.operationCount) << GetParam().operation;
    const soap::OperationInfo& op = f.iface.operations[slot];
    Registries r({&cargo::contractInfo(), &f.contract});
    // Filled arguments make the written request carry every kind of member the operation's types
    // hold.
    Arguments arguments(op, true);
    const soap::Request first =
        soap::writeRequest(f.iface, op, arguments.values, r.invocations, r.types);

    const std::vector<soap::Value> read = readArguments(f, op, first.envelope, r);
    ASSERT_EQ(read.size(), std::size_t(op.paramCount));
    std::vector<soap::Argument> again;
    again.reserve(read.size());
    for (const soap::Value& v : read)
        again.push_back(argumentOf(v));
    // The second envelope is written from the values read back. Byte-for-byte equality shows that
    // the reader and the writer agree on every member.
    const soap::Request second = soap::writeRequest(f.iface, op, again, r.invocations, r.types);
    // The comparison is made as std::string so that a failure prints both envelopes as text.
    EXPECT_EQ(second.envelope.toStdString(), first.envelope.toStdString());

    // The first envelope is checked apart from the run time's own reader, using Qt's reader
    // against the service tables.
    const Element request = operationElement(first.envelope);
    ASSERT_EQ(request.children.size(), std::size_t(op.paramCount));
    for (int i = 0; i < op.paramCount; ++i)
        checkParameter(f, op.params[i], request.children[i], arguments, i);
}

// Index 0 is the NF-e interface and index 1 the MDF-e one, following the order of
// fiscalInterfaces().
INSTANTIATE_TEST_SUITE_P(
    Operations, FiscalSample,
    testing::Values(
        SampleCase{0, "EnviarStreamImagemCanhoto"}, SampleCase{0, "EnviarImagemCanhoto"},
        SampleCase{0, "ConfirmarRecebimentoCargaAguardandoNotasFiscais"},
        SampleCase{0, "IntegrarNotasFiscais"},
        SampleCase{0, "IntegrarNotasFiscaisComAverbacaoeValePedagio"},
        SampleCase{0, "IntegrarNotaFiscal"}, SampleCase{0, "IntegrarNotaFiscalPorPedido"},
        SampleCase{0, "RemoverNotaFiscal"}, SampleCase{0, "InformarNotasFiscaisPorNumeroControle"},
        SampleCase{0, "EnviarDigitalizacaoCanhoto"}, SampleCase{0, "EnvioNFeColeta"},
        SampleCase{0, "BuscarNotasPorNumeroCarga"}, SampleCase{0, "VincularNotaFiscal"},
        SampleCase{0, "SolicitarCancelamentoDoPedido"}, SampleCase{1, "BuscarMDFesPorPeriodo"},
        SampleCase{1, "BuscarMDFePorProtocolo"}, SampleCase{1, "EnviarArquivoXMLMDFe"},
        SampleCase{1, "SolicitarEmissaoMDFe"}, SampleCase{1, "EnviarMDFeAquaviario"},
        SampleCase{1, "AtualizarSituacaoMDFeAquaviario"}),
    [](const testing::TestParamInfo<SampleCase>& info) {
        // Each test is named after its operation, so operation names must stay unique within the
        // list.
        return std::string(info.param.operation);
    });

}  // namespace
