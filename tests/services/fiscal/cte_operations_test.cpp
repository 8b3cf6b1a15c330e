// Every operation of ICTe against the operations as the service publishes them: slot order,
// parameter names and types, result, the operation records that follow from the parameter kinds,
// the SOAP action, and the request and response element names of every operation.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include "platform/soap/envelope.h"
#include "platform/soap/namespaces.h"
#include "services/cargo/cargo_contract.h"
#include "services/fiscal/cte_contract.h"
#include "tests/services/fiscal/fiscal_contracts.h"

namespace {

using namespace fiscal::cte;

// "Name(parameter: type, ...): result", in declaration order; records, lists, enumerations and
// the byte stream by XML name.
const char* const kOperations[] = {
    "BuscarAverbacaoCTes(protocolo: Protocolos, tipoDocumentoRetorno: TipoDocumentoRetorno,"
    " inicio: int, limite: int): RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU",
    "BuscarCTes(protocolo: Protocolos, tipoDocumentoRetorno: TipoDocumentoRetorno,"
    " inicio: int, limite: int): RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
    "BuscarCTesTk(protocolo: Protocolos, tipoDocumentoRetorno: TipoDocumentoRetorno,"
    " token: string, inicio: int, limite: int): RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
    "BuscarCTesPorCarga(protocoloIntegracaoCarga: int,"
    " tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int):"
    " RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
    "BuscarCTesPorOcorrencia(protocoloIntegracaoOcorrencia: int,"
    " tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int):"
    " RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
    "BuscarCTesPorBoleto(nossoNumeroBoleto: string, numeroBanco: string,"
    " tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int):"
    " RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
    "BuscarCTesPorPeriodo(dataInicial: string, dataFinal: string,"
    " tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int,"
    " codigoTipoOperacao: string, situacao: string):"
    " RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
    "BuscarCTesPorPeriodoTk(dataInicial: string, dataFinal: string,"
    " tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int,"
    " codigoTipoOperacao: string, situacao: string, token: string):"
    " RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
    "BuscarCTesComplementaresAguardandoIntegracao(tipoDocumentoRetorno: TipoDocumentoRetorno,"
    " codificarUTF8: string, inicio: int, limite: int):"
    " RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU",
    "ConfirmarIntegracaoCTeComplementar(protocoloCTe: int): RetornoOfboolean",
    "GerarCCe(camposCCe: CamposCCe, protocoloCTe: int): RetornoOfboolean",
    "EnviarCCe(cce: CCe): RetornoOfboolean",
    "ConfirmarRecebimentoCancelamentoCTeComplementar(protocoloCTe: int): RetornoOfboolean",
    "BuscarCTePorProtocolo(protocoloCTe: int, tipoDocumentoRetorno: TipoDocumentoRetorno):"
    " RetornoOfCTepIzbOyUQ",
    "InformarPrevisaoPagamentoCTe(protocoloCTe: int, dataPrevisaoPagamento: string,"
    " observacao: string): RetornoOfboolean",
    "ConfirmarPagamentoCTe(protocoloCTe: int, dataPagamento: string, observacao: string):"
    " RetornoOfboolean",
    "BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta(inicio: int, limite: int):"
    " RetornoOfPaginacaoOfint51p1vPsU",
    "BuscarTitulosPorPeriodo(inicio: int, limite: int, dataInicial: string,"
    " dataFinal: string): RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU",
    "BuscarCTeCanceladoPorProtocolo(protocoloCTe: int, statusCTe: string):"
    " RetornoOfCTepIzbOyUQ",
    "ConfirmarConsultaCTeCancelado(protocoloCTe: int): RetornoOfboolean",
    "BuscarOutrosDocsPorPeriodo(dataInicial: string, dataFinal: string,"
    " tipoDocumentoRetorno: TipoDocumentoRetorno, inicio: int, limite: int):"
    " RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
    "BuscarFaturaCTes(protocolo: Protocolos, tipoDocumentoRetorno: TipoDocumentoRetorno,"
    " inicio: int, limite: int): RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU",
    "QuitarTituloCTe(codigoTitulo: int, dataPagamento: string, observacao: string,"
    " valorAcrescimo: decimal, valorDesconto: decimal): RetornoOfboolean",
    "BuscarFaturasCTePorProtocolo(protocoloCTe: int): RetornoOfFaturasCTepIzbOyUQ",
    "BuscarNotaFiscal(chaveNFe: string): RetornoOfDocumentosCTepIzbOyUQ",
    "BuscarCTesFaturadosPendenteDeIntegracao(inicio: int, limite: int):"
    " RetornoOfPaginacaoOfint51p1vPsU",
    "ConfirmarIntegracaoCTeFaturado(protocoloCTe: int): RetornoOfboolean",
    "VerificarSituacaoCTe(chavesCTe: ArrayOfstring): RetornoOfArrayOfSituacaoCTepIzbOyUQ",
    "EnviarArquivoXMLCTe(arquivo: StreamBody): RetornoOfstring",
    "AnularCTe(protocoloCTe: int, dataEventoDesacordo: string,"
    " valorCTeSustituicao: decimal, cnpjTomador: string, observacaoCTeAnulacao: string,"
    " observacaoCTeSustituicao: string): RetornoOfboolean",
    "IntegrarDadosCTesAnteriores(protocolo: Protocolos, Ctes: ArrayOfCTe): RetornoOfboolean",
    "IntegrarCTesAnteriores(protocolo: Protocolos, TokensXMLCtes: ArrayOfTokenCte):"
    " RetornoOfboolean",
    "ReemitirCTesRejeitados(protocoloCarga: int): RetornoOfboolean",
    "RetornarIntegracaoPagamento(retornoIntegracaoPagamento: RetornoIntegracaoPagamento):"
    " RetornoOfboolean",
    "BuscarCTePorChave(chaveCTe: string): RetornoOfCTe_S2VakUsz",
    "EnviarCTeAnterior(cte: CTe, numeroCarga: string, numeroBooking: string,"
    " numeroOS: string): RetornoOfboolean",
    "EnviarDadosAverbacao(dadosAverbacao: DadosAverbacao, numeroCarga: string,"
    " numeroBooking: string, numeroOS: string): RetornoOfboolean",
    "BuscarDadosAverbacao(chaveCTe: string): RetornoOfArrayOfDadosAverbacao_S2VakUsz",
    "SalvarDadosDoMercante(dadosDoMercante: DadosDoMercante): RetornoOfboolean",
    "IntegrarDadosCTeAnteriores(dadosCtes: DadosCTes): RetornoOfboolean",
    "RealizarAnulacaoGerencial(requestAnulacao: RequestAnulacaoGerencial): RetornoOfboolean",
    "EnviarCTe(cte: CTe, protocoloCarga: int): RetornoOfboolean",
};

struct Parameter {
    QString name;
    QString type;
};

struct Operation {
    QString name;
    std::vector<Parameter> params;
    QString result;
};

Operation parse(const char* text) {
    static const QRegularExpression form(QStringLiteral("^(\\w+)\\((.*)\\): (\\w+)$"));
    const QRegularExpressionMatch m = form.match(QLatin1String(text));
    Operation op{m.captured(1), {}, m.captured(3)};
    for (const QString& p : m.captured(2).split(QStringLiteral(", "))) {
        const QStringList nameAndType = p.split(QStringLiteral(": "));
        op.params.push_back({nameAndType.at(0), nameAndType.at(1)});
    }
    return op;
}

// A parameter's or result's type as the table writes it, from the registry's entries.
QString typeName(const soap::ParamDesc& p, const soap::TRemotableTypeRegistry& types, QString* ns) {
    const soap::ClassEntry* record = p.record ? types.classEntry(*p.record) : nullptr;
    const soap::InfoEntry* info = p.array         ? types.infoEntry(*p.array)
                                  : p.enumeration ? types.infoEntry(*p.enumeration)
                                                  : nullptr;
    if (record) {
        *ns = record->uri;
        return record->xmlName();
    }
    if (info) {
        *ns = info->uri;
        return info->xmlName();
    }
    switch (p.kind) {
        case soap::Kind::String:
            return QStringLiteral("string");
        case soap::Kind::Int:
            return QStringLiteral("int");
        case soap::Kind::Decimal:
            return QStringLiteral("decimal");
        default:
            return QStringLiteral("unexpected kind %1").arg(int(p.kind));
    }
}

TEST(CTeOperations, EveryOperationHasItsParametersTypesAndResultInOrder) {
    Registries r{&cargo::contractInfo(), &contractInfo()};
    const soap::InterfaceInfo& iface = ICTe::info();
    ASSERT_EQ(iface.operationCount, 42);
    for (int i = 0; i < iface.operationCount; ++i) {
        const soap::OperationInfo& op = iface.operations[i];
        const Operation expected = parse(kOperations[i]);
        QStringList params;
        for (int k = 0; k < op.paramCount; ++k) {
            QString ns;
            const QString type = typeName(op.params[k], r.types, &ns);
            EXPECT_EQ(op.params[k].direction, soap::Direction::In) << op.name;
            params << QStringLiteral("%1: %2").arg(QLatin1String(op.params[k].name), type);
            if (const char* own = parameterTypeName(op.params[k])) {
                EXPECT_EQ(ns, dc(parameterType(iface, own).ns)) << op.name << "." << own;
            }
        }
        ASSERT_NE(op.result, nullptr) << op.name;
        QString resultNs;
        const QString text = QStringLiteral("%1(%2): %3")
                                 .arg(QLatin1String(op.name), params.join(QStringLiteral(", ")),
                                      typeName(*op.result, r.types, &resultNs));
        EXPECT_EQ(text, QLatin1String(kOperations[i]));
        EXPECT_EQ(resultNs, dc("ZEV.WebService")) << op.name;
        EXPECT_EQ(QLatin1String(op.name), expected.name);
    }
    EXPECT_STREQ(iface.guid, "{34419398-8DEB-8BCA-3692-08ABF2F5E622}");
}

// The parameter records that the kinds of the parameters give, in parameter order, then the
// result element's.
TEST(CTeOperations, OperationRecordsFollowTheParameterKinds) {
    Registries r{&cargo::contractInfo(), &contractInfo()};
    const soap::InterfaceInfo& iface = ICTe::info();
    const soap::InterfaceEntry* entry = r.invocations.interfaceEntry(iface);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->ns, "http://tempuri.org/");
    EXPECT_EQ(entry->encoding, "utf-8");
    EXPECT_EQ(entry->doc, QString());
    EXPECT_EQ(entry->extName, QString());
    EXPECT_EQ(entry->soapAction, "http://tempuri.org/ICTe/%operationName%");
    EXPECT_EQ(entry->invokeOptions, soap::ioDocument);
    ASSERT_EQ(entry->methods.size(), 42u);

    int params = 0, optionsZero = 0;
    for (std::size_t i = 0; i < entry->methods.size(); ++i) {
        const Operation op = parse(kOperations[i]);
        const soap::MethodEntry& method = entry->methods[i];
        EXPECT_EQ(method.internalName, op.name);
        EXPECT_EQ(method.externalName, QString());
        EXPECT_EQ(method.returnName, QStringLiteral("[ReturnName=\"%1Result\"]").arg(op.name));
        EXPECT_EQ(method.options, 5) << op.name.toStdString();

        QStringList expected;
        const soap::OperationInfo& desc = iface.operations[i];
        for (int k = 0; k < desc.paramCount; ++k) {
            const soap::ParamDesc& p = desc.params[k];
            const QString name = op.params.at(k).name;
            const char* own = parameterTypeName(p);
            const ParameterType* t = own ? &parameterType(iface, own) : nullptr;
            if (p.kind == soap::Kind::String)
                expected << name + " 4";
            else if (t && t->item)
                expected << QStringLiteral("%1 [Namespace=\"%2\", ArrayItemName=\"%3\"] 4")
                                .arg(name, dc(t->ns), QLatin1String(t->item));
            else if (t)
                expected << QStringLiteral("%1 [Namespace=\"%2\"] %3")
                                .arg(name, dc(t->ns), p.kind == soap::Kind::Record ? "4" : "0");
        }
        expected
            << QStringLiteral("%1Result [Namespace=\"%2\"] 4").arg(op.name, dc("ZEV.WebService"));
        QStringList registered;
        for (const soap::ParamEntry& p : method.params) {
            EXPECT_EQ(p.methodName, op.name);
            EXPECT_EQ(p.externalName, QString());
            registered << QStringLiteral("%1%2 %3")
                              .arg(p.internalName,
                                   p.namespaceText.isEmpty() ? QString() : u' ' + p.namespaceText)
                              .arg(p.options);
            ++params;
            optionsZero += p.options == 0;
        }
        EXPECT_EQ(registered, expected) << op.name.toStdString();
    }
    EXPECT_EQ(params, 110);
    EXPECT_EQ(optionsZero, 13);
}

// Arguments of every kind a parameter of the contract takes.
struct Arguments {
    soap::TXSDecimal decimal{QStringLiteral("12.5")};
    std::vector<std::unique_ptr<soap::TRemotable>> records;
    soap::RecordList list;
    std::vector<soap::Argument> values;

    explicit Arguments(const soap::OperationInfo& op) {
        for (int k = 0; k < op.paramCount; ++k) {
            const soap::ParamDesc& p = op.params[k];
            switch (p.kind) {
                case soap::Kind::String:
                    values.emplace_back(QStringLiteral("texto"));
                    break;
                case soap::Kind::Int:
                case soap::Kind::Enum:
                    values.emplace_back(std::in_place_type<std::int32_t>, 1);
                    break;
                case soap::Kind::Decimal:
                    values.emplace_back(&decimal);
                    break;
                case soap::Kind::Record:
                    records.emplace_back(p.record->create());
                    values.emplace_back(static_cast<const soap::TRemotable*>(records.back().get()));
                    break;
                case soap::Kind::Array:
                    if (p.array->itemKind == soap::Kind::Record)
                        values.emplace_back(&list);
                    else if (p.array->itemKind == soap::Kind::String)
                        values.emplace_back(QStringList{QStringLiteral("chave")});
                    else
                        values.emplace_back(QByteArray("<cte/>"));
                    break;
                default:
                    ADD_FAILURE() << op.name << "." << p.name << ": no argument of its kind";
                    values.emplace_back();
            }
        }
    }
};

// The body's operation element and the names of its children, as Qt's reader sees them.
QStringList requestOutline(const QByteArray& envelope) {
    QXmlStreamReader xml(envelope);
    QStringList out;
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 3 || depth == 4)
                out << QStringLiteral("{%1}%2").arg(xml.namespaceUri(), xml.name());
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (xml.hasError())
        out << QStringLiteral("not well-formed: ") + xml.errorString();
    return out;
}

QByteArray response(const QString& operation, const QString& resultName) {
    return QStringLiteral(
               "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
               "<%1Response xmlns=\"http://tempuri.org/\"><%2 xmlns:a=\"%3\">"
               "<a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem>ok</a:Mensagem>"
               "<a:Status>true</a:Status></%2></%1Response></s:Body></s:Envelope>")
        .arg(operation, resultName, dc("ZEV.WebService"))
        .toUtf8();
}

TEST(CTeOperations, EveryOperationWritesItsRequestAndReadsItsResponseElements) {
    Registries r{&cargo::contractInfo(), &contractInfo()};
    const soap::InterfaceInfo& iface = ICTe::info();
    for (int i = 0; i < iface.operationCount; ++i) {
        const soap::OperationInfo& op = iface.operations[i];
        const Operation expected = parse(kOperations[i]);
        Arguments arguments(op);
        const soap::Request request =
            soap::writeRequest(iface, op, arguments.values, r.invocations, r.types);
        EXPECT_EQ(request.soapAction, "http://tempuri.org/ICTe/" + expected.name);
        QStringList outline{"{http://tempuri.org/}" + expected.name};
        for (const Parameter& p : expected.params)
            outline << "{http://tempuri.org/}" + p.name;
        EXPECT_EQ(requestOutline(request.envelope), outline) << op.name;

        const soap::Reply reply = soap::readResponse(
            iface, op, response(expected.name, expected.name + "Result"), r.invocations, r.types);
        const auto* result = std::get_if<std::unique_ptr<soap::TRemotable>>(&reply.result);
        ASSERT_TRUE(result && *result) << op.name;
        EXPECT_EQ(&(*result)->classInfo(), op.result->record) << op.name;
        EXPECT_EQ(std::get<std::int32_t>((*result)->valueAt(0)), 200) << op.name;
        EXPECT_EQ(std::get<bool>((*result)->valueAt(4)), true) << op.name;
        EXPECT_THROW(soap::readResponse(iface, op, response(expected.name, expected.name),
                                        r.invocations, r.types),
                     soap::Error)
            << op.name << ": a result element without its Result suffix";
    }
}

}  // namespace
