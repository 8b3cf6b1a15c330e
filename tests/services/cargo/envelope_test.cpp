// Request envelopes and response reading of ICargas operations over a scripted transport.
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>

#include "platform/soap/document.h"
#include "platform/soap/error.h"
#include "services/cargo/ws_cargas.h"
#include "tests/services/cargo/scripted_transport.h"
#include "tests/services/cargo/xml_tree.h"

namespace {

using namespace cargo;

struct Registries {
    soap::TInvokableClassRegistry invocations;
    soap::TRemotableTypeRegistry types;
    Registries() { soap::registerContract(contractInfo(), invocations, types); }
};

QByteArray expand(const char* body) {
    QString xml = QString::fromUtf8(body);
    xml.replace(QStringLiteral("{dc}"), QStringLiteral("http://schemas.datacontract.org/2004/07/"));
    xml.replace(QStringLiteral("{arrays}"),
                QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays"));
    return xml.toUtf8();
}

QByteArray envelope(const char* body) {
    return expand((std::string(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"
             xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><s:Body>)") +
                   body + "</s:Body></s:Envelope>")
                      .c_str());
}

const char* kBooleanResponse = R"(<%1Response xmlns="http://tempuri.org/"><%1Result
    xmlns:a="{dc}ZEV.WebService"><a:Status>true</a:Status></%1Result></%1Response>)";

QByteArray booleanResponse(const char* operation) {
    return envelope(QString::fromUtf8(kBooleanResponse).arg(QLatin1String(operation)).toUtf8());
}

struct RequestCase {
    const char* name;
    const char* operation;
    std::function<std::unique_ptr<soap::TRemotable>(ICargas&)> call;
    const char* body;
};

const RequestCase kRequests[] = {
    {"no parameters", "BuscarCargasPorTransportador",
     [](ICargas& c) { return c.BuscarCargasPorTransportador(); },
     R"(<BuscarCargasPorTransportador xmlns="http://tempuri.org/"/>)"},
    {"unregistered integer and Boolean parameters are still written", "InformarSeparacaoMercadoria",
     [](ICargas& c) { return c.InformarSeparacaoMercadoria(12, -3, false); },
     R"(<InformarSeparacaoMercadoria xmlns="http://tempuri.org/"><protocolo>12</protocolo>
        <percentualSeparacao>-3</percentualSeparacao>
        <separacaoMercadoriaConfirmada>false</separacaoMercadoriaConfirmada>
        </InformarSeparacaoMercadoria>)"},
    {"nillable decimals", "AtualizarFaixaTemperatura",
     [](ICargas& c) {
         soap::TXSDecimal final(QStringLiteral("-18.50"));
         return c.AtualizarFaixaTemperatura(QStringLiteral("C1"), QString(), nullptr, &final);
     },
     R"(<AtualizarFaixaTemperatura xmlns="http://tempuri.org/"><codigoIntegracao>C1</codigoIntegracao>
        <descricao/><faixaInicial xmlns:i="http://www.w3.org/2001/XMLSchema-instance" i:nil="true"/>
        <faixaFinal>-18.50</faixaFinal></AtualizarFaixaTemperatura>)"},
    {"a record parameter", "ConfirmarFrete",
     [](ICargas& c) {
         Protocolos4 protocolo;
         protocolo.SetprotocoloIntegracaoCarga(77);
         return c.ConfirmarFrete(&protocolo);
     },
     R"(<ConfirmarFrete xmlns="http://tempuri.org/"><protocolo>
        <protocoloIntegracaoCarga xmlns="{dc}Dominio.ObjetosDeValor.WebService.Carga">77</protocoloIntegracaoCarga>
        </protocolo></ConfirmarFrete>)"},
    {"an ArrayOfint parameter", "ConfirmarIntegracaoCargasAgrupadas",
     [](ICargas& c) {
         return c.ConfirmarIntegracaoCargasAgrupadas({4, 5});
     },
     R"(<ConfirmarIntegracaoCargasAgrupadas xmlns="http://tempuri.org/"><ListaProtocoloCarga>
        <int xmlns="{arrays}">4</int><int xmlns="{arrays}">5</int></ListaProtocoloCarga>
        </ConfirmarIntegracaoCargasAgrupadas>)"},
    {"an enumeration parameter", "AverbarCarga",
     [](ICargas& c) {
         soap::TXSDecimal valor(QStringLiteral("10"));
         return c.AverbarCarga(1, 2, QStringLiteral("B"), 3, QStringLiteral("O"),
                               FormaAverbacaoCTE::Provisoria, &valor);
     },
     R"(<AverbarCarga xmlns="http://tempuri.org/"><protocoloIntegracaoCarga>1</protocoloIntegracaoCarga>
        <codigoBooking>2</codigoBooking><numeroBooking>B</numeroBooking>
        <codigoOrdemServico>3</codigoOrdemServico><numeroOrgemServico>O</numeroOrgemServico>
        <forma>Provisoria</forma><novoValorMercadoria>10</novoValorMercadoria></AverbarCarga>)"},
};

class Requests : public testing::TestWithParam<RequestCase> {};

TEST_P(Requests, WriteTheEnvelopeAndTheSoapAction) {
    const RequestCase& c = GetParam();
    Registries r;
    ScriptedTransport transport;
    QString operation = QLatin1String(c.operation);
    transport.response =
        operation == QLatin1String("BuscarCargasPorTransportador")
            ? envelope(R"(<BuscarCargasPorTransportadorResponse xmlns="http://tempuri.org/">
                 <BuscarCargasPorTransportadorResult xmlns:a="{dc}ZEV.WebService"><a:Objeto/>
                 </BuscarCargasPorTransportadorResult></BuscarCargasPorTransportadorResponse>)")
            : booleanResponse(c.operation);
    ICargas client(transport, r.invocations, r.types);
    std::unique_ptr<soap::TRemotable> result = c.call(client);
    EXPECT_EQ(transport.request.soapAction, "http://tempuri.org/ICargas/" + operation);
    EXPECT_EQ(xmlTree(transport.request.envelope), xmlTree(envelope(c.body)))
        << transport.request.envelope.data();
    ASSERT_NE(result, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, Requests, testing::ValuesIn(kRequests),
                         [](const testing::TestParamInfo<RequestCase>& info) {
                             return std::string(info.param.operation);
                         });

TEST(Responses, TheResultEnvelopeIsRead) {
    Registries r;
    ScriptedTransport transport;
    transport.response = envelope(R"(<BuscarCargaResponse xmlns="http://tempuri.org/">
        <BuscarCargaResult xmlns:a="{dc}ZEV.WebService">
          <a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto>
            <b:CargaIntegracao xmlns:b="{dc}Dominio.ObjetosDeValor.WebService.Carga">
              <b:NumeroCarga>C-9</b:NumeroCarga></b:CargaIntegracao></a:Objeto>
          <a:Status>true</a:Status></BuscarCargaResult></BuscarCargaResponse>)");
    ICargas client(transport, r.invocations, r.types);
    Protocolos4 protocolo;
    auto result = client.BuscarCarga(&protocolo);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->CodigoMensagem(), 200);
    EXPECT_TRUE(result->Status());
    ASSERT_EQ(result->Objeto().size(), 1u);
    EXPECT_EQ(result->Objeto().at<CargaIntegracao2>(0)->NumeroCarga(), "C-9");
    EXPECT_FALSE(result->HasMensagem());
}

TEST(Responses, FaultsAndMissingResultsRaise) {
    Registries r;
    ScriptedTransport transport;
    ICargas client(transport, r.invocations, r.types);
    transport.response = envelope(R"(<s:Fault><faultcode>s:Client</faultcode>
        <faultstring>Protocolo inválido</faultstring><detail><x>42</x></detail></s:Fault>)");
    try {
        client.FecharCarga(1);
        FAIL() << "no fault raised";
    } catch (const soap::Fault& fault) {
        EXPECT_EQ(fault.code(), "s:Client");
        EXPECT_EQ(fault.text(), QStringLiteral("Protocolo inválido"));
        EXPECT_EQ(fault.detail(), "42");
    }
    const char* broken[] = {
        R"(<FecharCargaResponse xmlns="http://tempuri.org/"/>)",
        R"(<FecharCargaResponse xmlns="http://tempuri.org/"><FecharCargaResult
             xmlns:i="http://www.w3.org/2001/XMLSchema-instance" i:nil="true"/></FecharCargaResponse>)",
        R"(<OutraResponse xmlns="http://tempuri.org/"/>)",
        R"(<FecharCargaResponse xmlns="http://tempuri.org/"><FecharCargaResult
             xmlns:a="{dc}ZEV.WebService"><a:Status>talvez</a:Status></FecharCargaResult>
           </FecharCargaResponse>)",
    };
    for (const char* body : broken) {
        transport.response = envelope(body);
        EXPECT_THROW(client.FecharCarga(1), soap::Error) << body;
    }
    transport.response = "<html>502</html>";
    EXPECT_THROW(client.FecharCarga(1), soap::Error);
}

TEST(Responses, AResponseOverTheClientsSizeLimitIsRefused) {
    Registries r;
    ScriptedTransport transport;
    ICargas client(transport, r.invocations, r.types);
    transport.response = booleanResponse("FecharCarga");
    EXPECT_NE(client.FecharCarga(1), nullptr);
    soap::ReaderLimits limits = client.readerLimits();
    limits.maxBytes = transport.response.size() - 1;
    client.setReaderLimits(limits);
    EXPECT_THROW(client.FecharCarga(1), soap::Error);
}

TEST(Requests, AMissingValueOfARequiredParameterIsRefused) {
    Registries r;
    ScriptedTransport transport;
    transport.response = booleanResponse("CriarFaixaTemperatura");
    ICargas client(transport, r.invocations, r.types);
    soap::TXSDecimal final(QStringLiteral("1"));
    EXPECT_THROW(client.CriarFaixaTemperatura(QString(), QString(), nullptr, &final), soap::Error);
}

// Numbers are written with '.' whatever the process locale.
TEST(Requests, NumbersIgnoreTheProcessLocale) {
    Registries r;
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const std::string cLocale = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "pt_BR.UTF-8"), nullptr) << "scripts/setup-deps makes it";
    Cliente2 cliente;
    cliente.SetLatitude(-23.5505);
    cliente.SetLongitude(1234567.25);
    auto veiculo = std::make_unique<Veiculo4>();
    veiculo->SetCapacidadeMaximaTanque(
        std::make_unique<soap::TXSDecimal>(QStringLiteral("1234.5")));
    const QString cl = xmlTree(soap::writeDocument(cliente, r.types));
    const QString ve = xmlTree(soap::writeDocument(*veiculo, r.types));
    std::setlocale(LC_ALL, cLocale.c_str());
    QLocale::setDefault(saved);
    EXPECT_TRUE(cl.contains("\"1234567.25\"")) << cl.toStdString();
    EXPECT_TRUE(cl.contains("\"-23.5505\"")) << cl.toStdString();
    EXPECT_TRUE(ve.contains("\"1234.5\"")) << ve.toStdString();
}

}  // namespace
