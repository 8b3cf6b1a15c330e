// Requests of a sample of CT-e operations with every kind of parameter and member (records of
// the cargo contract and of its own, lists, enumerations, the byte stream, dates, decimals):
// written, read back by the run time's reader equal to what was sent, and their names,
// namespaces and texts checked by Qt's XML reader. Responses with pages of the CT-e records come
// back as the contract's classes.
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "platform/soap/attribute_text.h"
#include "platform/soap/document.h"
#include "platform/soap/envelope.h"
#include "services/cargo/cargo_contract.h"
#include "services/fiscal/cte_contract.h"
#include "tests/services/cargo/record_filler.h"
#include "tests/services/cargo/scripted_transport.h"
#include "tests/services/fiscal/fiscal_contracts.h"

namespace {

using namespace fiscal::cte;

const char* const kSample[] = {
    "BuscarCTes",
    "BuscarCTesPorPeriodoTk",
    "BuscarCTesComplementaresAguardandoIntegracao",
    "GerarCCe",
    "EnviarCCe",
    "InformarPrevisaoPagamentoCTe",
    "BuscarTitulosPorPeriodo",
    "QuitarTituloCTe",
    "VerificarSituacaoCTe",
    "EnviarArquivoXMLCTe",
    "AnularCTe",
    "IntegrarDadosCTesAnteriores",
    "IntegrarCTesAnteriores",
    "RetornarIntegracaoPagamento",
    "EnviarCTeAnterior",
    "EnviarDadosAverbacao",
    "SalvarDadosDoMercante",
    "IntegrarDadosCTeAnteriores",
    "RealizarAnulacaoGerencial",
    "EnviarCTe",
};

const soap::OperationInfo& operation(const char* name) {
    const soap::InterfaceInfo& iface = ICTe::info();
    for (int i = 0; i < iface.operationCount; ++i) {
        if (QLatin1String(iface.operations[i].name) == QLatin1String(name))
            return iface.operations[i];
    }
    throw std::invalid_argument(name);
}

QByteArray everyByte() {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

// The arguments of an operation, filled with seeded values of every kind; the texts that Qt's
// reader must find in each parameter element that holds text.
struct FilledArguments {
    RecordFiller filler;
    std::vector<std::unique_ptr<soap::TRemotable>> records;
    std::vector<std::unique_ptr<soap::TXSDecimal>> decimals;
    std::vector<std::unique_ptr<soap::RecordList>> lists;
    std::vector<soap::Argument> values;
    std::vector<QString> texts;

    explicit FilledArguments(const soap::OperationInfo& op) {
        for (int k = 0; k < op.paramCount; ++k) {
            const soap::ParamDesc& p = op.params[k];
            QString text;
            switch (p.kind) {
                case soap::Kind::String:
                    text = QStringLiteral("%1 <&> ação\r\nfim").arg(QLatin1String(p.name));
                    values.emplace_back(text);
                    break;
                case soap::Kind::Int:
                    values.emplace_back(std::in_place_type<std::int32_t>, -2147483647 + k);
                    text = QString::number(-2147483647 + k);
                    break;
                case soap::Kind::Enum:
                    values.emplace_back(std::in_place_type<std::int32_t>, p.enumeration->count - 1);
                    text = QString::fromUtf8(p.enumeration->values[p.enumeration->count - 1]);
                    break;
                case soap::Kind::Decimal:
                    text = QStringLiteral("-1234567890123.%1").arg(k);
                    decimals.push_back(std::make_unique<soap::TXSDecimal>(text));
                    values.emplace_back(decimals.back().get());
                    break;
                case soap::Kind::Record:
                    records.emplace_back(p.record->create());
                    filler.fill(*records.back(), 0);
                    values.emplace_back(static_cast<const soap::TRemotable*>(records.back().get()));
                    break;
                case soap::Kind::Array:
                    if (p.array->itemKind == soap::Kind::Record) {
                        lists.push_back(std::make_unique<soap::RecordList>());
                        for (int n = 0; n < 2; ++n) {
                            std::unique_ptr<soap::TRemotable> item(p.array->itemRecord->create());
                            filler.fill(*item, 0);
                            lists.back()->append(std::move(item));
                        }
                        values.emplace_back(lists.back().get());
                    } else if (p.array->itemKind == soap::Kind::String) {
                        values.emplace_back(QStringList{QStringLiteral("3524 ação"), QString()});
                    } else {
                        values.emplace_back(everyByte());
                        text = QString::fromLatin1(everyByte().toBase64());
                    }
                    break;
                default:
                    ADD_FAILURE() << op.name << "." << p.name << ": no argument of its kind";
                    values.emplace_back();
            }
            texts.push_back(text);
        }
    }
};

// A value as text for comparisons: records as their documents.
QString canonical(const soap::TRemotable* record, const soap::TRemotableTypeRegistry& types) {
    return record ? QString::fromUtf8(soap::writeDocument(*record, types)) : QStringLiteral("nil");
}

QString canonical(const soap::RecordList& list, const soap::TRemotableTypeRegistry& types) {
    QString out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out += canonical(list.at(i), types) + u'\n';
    return out;
}

QString canonical(const soap::Argument& argument, const soap::TRemotableTypeRegistry& types) {
    if (auto* record = std::get_if<const soap::TRemotable*>(&argument))
        return canonical(*record, types);
    if (auto* list = std::get_if<const soap::RecordList*>(&argument))
        return canonical(**list, types);
    if (auto* decimal = std::get_if<const soap::TXSDecimal*>(&argument))
        return (*decimal)->text();
    if (auto* text = std::get_if<QString>(&argument))
        return *text;
    if (auto* number = std::get_if<std::int32_t>(&argument))
        return QString::number(*number);
    if (auto* strings = std::get_if<QStringList>(&argument))
        return strings->join(u'|') + QString::number(strings->size());
    if (auto* bytes = std::get_if<QByteArray>(&argument))
        return QString::fromLatin1(bytes->toHex());
    return QStringLiteral("unexpected argument");
}

QString canonical(const soap::Value& value, const soap::TRemotableTypeRegistry& types) {
    if (auto* record = std::get_if<std::unique_ptr<soap::TRemotable>>(&value))
        return canonical(record->get(), types);
    if (auto* list = std::get_if<soap::RecordList>(&value))
        return canonical(*list, types);
    if (auto* decimal = std::get_if<std::unique_ptr<soap::TXSDecimal>>(&value))
        return (*decimal)->text();
    if (auto* text = std::get_if<QString>(&value))
        return *text;
    if (auto* number = std::get_if<std::int32_t>(&value))
        return QString::number(*number);
    if (auto* strings = std::get_if<QStringList>(&value))
        return strings->join(u'|') + QString::number(strings->size());
    if (auto* bytes = std::get_if<QByteArray>(&value))
        return QString::fromLatin1(bytes->toHex());
    return QStringLiteral("unexpected value");
}

// The parameters of a request as the run time's reader reads them back, in the order of the
// operation's parameters.
std::vector<soap::Value> readBack(const QByteArray& envelope, const soap::OperationInfo& op,
                                  const Registries& r) {
    std::vector<soap::Value> values(op.paramCount);
    QXmlStreamReader xml(envelope);
    soap::MessageReader reader(xml, r.types);
    reader.readRoot();
    reader.nextChild();  // Body
    reader.nextChild();  // the operation's element
    while (reader.nextChild()) {
        int k = 0;
        while (k < op.paramCount && xml.name() != QLatin1String(op.params[k].name))
            ++k;
        if (k == op.paramCount) {
            ADD_FAILURE() << op.name << ": unexpected element "
                          << xml.name().toString().toStdString();
            reader.skipElement();
            continue;
        }
        const soap::ParamDesc& p = op.params[k];
        const soap::ParamEntry* entry =
            r.invocations.paramInfo(ICTe::info(), QLatin1String(op.name), QLatin1String(p.name));
        const QString attributes = entry ? entry->namespaceText : QString();
        const soap::MemberInfo field{p.name, p.kind,   std::uint8_t(entry ? entry->options : 0),
                                     false,  p.record, p.enumeration,
                                     p.array};
        values[k] = reader.readField(field, soap::attributeValue(attributes, u"ArrayItemName"),
                                     soap::attributeValue(attributes, u"Namespace"));
    }
    return values;
}

// What Qt's reader finds in one parameter element: its name and namespace, the names and
// namespaces of its child elements and its text.
struct ParameterElement {
    QString name;
    QString ns;
    QStringList children;  // "{namespace}name"
    QString text;
};

std::vector<ParameterElement> parameterElements(const QByteArray& envelope, QString* operation) {
    std::vector<ParameterElement> out;
    QXmlStreamReader xml(envelope);
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 3)
                *operation = QStringLiteral("{%1}%2").arg(xml.namespaceUri(), xml.name());
            else if (depth == 4)
                out.push_back({xml.name().toString(), xml.namespaceUri().toString(), {}, {}});
            else if (depth == 5)
                out.back().children << QStringLiteral("{%1}%2").arg(xml.namespaceUri(), xml.name());
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::Characters && depth == 4) {
            out.back().text += xml.text();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

// The element names a record class may write, in wire order.
QStringList memberNames(const soap::ClassInfo& cls, const QString& ns) {
    QStringList out;
    for (int i = 0; i < cls.memberCount; ++i)
        out << QStringLiteral("{%1}%2").arg(ns, QLatin1String(cls.members[i].name));
    return out;
}

bool inOrderWithin(const QStringList& children, const QStringList& allowed) {
    int at = 0;
    for (const QString& child : children) {
        while (at < allowed.size() && allowed[at] != child)
            ++at;
        if (at == allowed.size())
            return false;
        ++at;
    }
    return true;
}

TEST(CTeMessages, SampledRequestsReadBackEqualAndCarryTheirNamesAndNamespaces) {
    Registries r{&cargo::contractInfo(), &contractInfo()};
    const QString service = QStringLiteral("http://tempuri.org/");
    for (const char* name : kSample) {
        SCOPED_TRACE(name);
        const soap::OperationInfo& op = operation(name);
        FilledArguments arguments(op);
        const soap::Request request =
            soap::writeRequest(ICTe::info(), op, arguments.values, r.invocations, r.types);

        const std::vector<soap::Value> read = readBack(request.envelope, op, r);
        for (int k = 0; k < op.paramCount; ++k)
            EXPECT_EQ(canonical(read[k], r.types), canonical(arguments.values[k], r.types))
                << op.params[k].name;

        QString operationElement;
        const std::vector<ParameterElement> elements =
            parameterElements(request.envelope, &operationElement);
        EXPECT_EQ(operationElement, u'{' + service + u'}' + QLatin1String(name));
        ASSERT_EQ(elements.size(), std::size_t(op.paramCount));
        for (int k = 0; k < op.paramCount; ++k) {
            const soap::ParamDesc& p = op.params[k];
            const ParameterElement& e = elements[k];
            EXPECT_EQ(e.name, QLatin1String(p.name));
            EXPECT_EQ(e.ns, service) << p.name;
            const char* own = parameterTypeName(p);
            const ParameterType* type = own ? &parameterType(ICTe::info(), own) : nullptr;
            if (p.kind == soap::Kind::Record) {
                EXPECT_FALSE(e.children.isEmpty()) << p.name;
                EXPECT_TRUE(inOrderWithin(e.children, memberNames(*p.record, dc(type->ns))))
                    << p.name << ": " << e.children.join(' ').toStdString();
            } else if (type && type->item) {
                const QString item = QStringLiteral("{%1}%2").arg(dc(type->ns), type->item);
                EXPECT_EQ(e.children, QStringList({item, item})) << p.name;
            } else if (p.kind == soap::Kind::Array) {
                EXPECT_EQ(dc(type->ns), dc("@message"));
                EXPECT_EQ(QByteArray::fromBase64(e.text.toLatin1()), everyByte());
                EXPECT_EQ(e.text, arguments.texts[k]);
            } else {
                EXPECT_EQ(e.text, arguments.texts[k]) << p.name;
            }
        }
    }
}

// Dates and decimals of a record parameter, and a value of a CT-e enumeration, as Qt's reader
// finds them.
TEST(CTeMessages, DatesDecimalsAndEnumerationValuesTravelAsTheirTexts) {
    Registries r{&cargo::contractInfo(), &contractInfo()};
    ScriptedTransport transport;
    transport.response =
        QStringLiteral(
            "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
            "<EnviarDadosAverbacaoResponse "
            "xmlns=\"http://tempuri.org/\"><EnviarDadosAverbacaoResult "
            "xmlns:a=\"%1\"><a:Status>true</a:Status></EnviarDadosAverbacaoResult>"
            "</EnviarDadosAverbacaoResponse></s:Body></s:Envelope>")
            .arg(dc("ZEV.WebService"))
            .toUtf8();
    ICTe client(transport, r.invocations, r.types);
    DadosAverbacao2 dados;
    dados.SetPercentual(std::make_unique<soap::TXSDecimal>(QStringLiteral("0.0375")));
    dados.SetDataRetorno(
        std::make_unique<soap::TXSDateTime>(QStringLiteral("2024-03-05T06:07:08-03:00")));
    dados.SetSeguradoraAverbacao(IntegradoraAverbacao::Quorum);
    dados.SetNummeroBooking(QStringLiteral("BK1"));
    auto apolice = std::make_unique<ApoliceSeguro2>();
    apolice->SetSeguradoraAverbacao(SeguradoraAverbacao::Bradesco);
    apolice->SetFimVigencia(
        std::make_unique<soap::TXSDateTime>(QStringLiteral("2025-12-31T23:59:59Z")));
    dados.SetApoliceSeguroAverbacao(std::move(apolice));
    EXPECT_TRUE(client.EnviarDadosAverbacao(&dados, "C1", "B1", "OS1")->Status());

    // "{namespace}name=text" of every element that holds only text.
    QXmlStreamReader xml(transport.request.envelope);
    QStringList texts;
    QString leaf, text;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                leaf = QStringLiteral("{%1}%2").arg(xml.namespaceUri(), xml.name());
                text.clear();
                break;
            case QXmlStreamReader::Characters:
                text += xml.text();
                break;
            case QXmlStreamReader::EndElement:
                if (!leaf.isEmpty())
                    texts << leaf + u'=' + text;
                leaf.clear();
                break;
            default:
                break;
        }
    }
    ASSERT_FALSE(xml.hasError());
    const QString cte = dc("Dominio.ObjetosDeValor.Embarcador.CTe");
    EXPECT_TRUE(texts.contains(QStringLiteral("{%1}Percentual=0.0375").arg(cte)))
        << texts.join('\n').toStdString();
    EXPECT_TRUE(
        texts.contains(QStringLiteral("{%1}DataRetorno=2024-03-05T06:07:08-03:00").arg(cte)));
    EXPECT_TRUE(texts.contains(QStringLiteral("{%1}SeguradoraAverbacao=Quorum").arg(cte)));
    EXPECT_TRUE(texts.contains(QStringLiteral("{%1}NummeroBooking=BK1").arg(cte)));
    EXPECT_TRUE(texts.contains(QStringLiteral("{%1}FimVigencia=2025-12-31T23:59:59Z").arg(cte)));
}

// A page of CT-e comes back as the contract's page holding the CT-e of the web-service
// namespace, each read as the contract's member-holding class.
TEST(CTeMessages, APageOfCTeIsReadAsTheContractsClasses) {
    Registries r{&cargo::contractInfo(), &contractInfo()};
    ScriptedTransport transport;
    transport.response =
        QStringLiteral(
            "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
            "<BuscarCTesResponse xmlns=\"http://tempuri.org/\"><BuscarCTesResult xmlns:a=\"%1\" "
            "xmlns:c=\"%2\"><a:Objeto><a:Itens><c:CTe><c:Chave>3524A</c:Chave></c:CTe>"
            "<c:CTe><c:Chave>3524B</c:Chave></c:CTe></a:Itens>"
            "<a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto>"
            "<a:Status>true</a:Status></BuscarCTesResult></BuscarCTesResponse></s:Body>"
            "</s:Envelope>")
            .arg(dc("ZEV.WebService"), dc("Dominio.ObjetosDeValor.WebService.CTe"))
            .toUtf8();
    ICTe client(transport, r.invocations, r.types);
    Protocolos2 protocolo;
    protocolo.SetprotocoloIntegracaoCarga(77);
    auto result = client.BuscarCTes(&protocolo, TipoDocumentoRetorno::XML, 0, 50);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->Objeto(), nullptr);
    EXPECT_EQ(result->Objeto()->NumeroTotalDeRegistro(), 2);
    const soap::RecordList& items = result->Objeto()->Itens();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(&items.at(0)->classInfo(), &CTe4().classInfo());
    EXPECT_EQ(items.at<CTe4>(1)->Chave(), "3524B");
    EXPECT_EQ(transport.request.soapAction, "http://tempuri.org/ICTe/BuscarCTes");
}

}  // namespace
