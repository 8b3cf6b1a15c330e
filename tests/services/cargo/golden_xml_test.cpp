// Records written as XML against the expected documents, compared as namespace-aware trees:
// presence, nil, member order, list items, namespaces of shared names, enumeration names.
#include <gtest/gtest.h>

#include <functional>

#include "platform/soap/document.h"
#include "services/cargo/ws_cargas.h"
#include "tests/services/cargo/xml_tree.h"

namespace {

using namespace cargo;

const soap::TRemotableTypeRegistry& registry() {
    static soap::TRemotableTypeRegistry types;
    static soap::TInvokableClassRegistry invocations;
    static bool registered = (soap::registerContract(contractInfo(), invocations, types), true);
    (void)registered;
    return types;
}

// Expected documents name namespaces by prefix: the data-contract namespaces as dc:NAME.
QByteArray document(const QString& body) {
    QString xml = body;
    xml.replace(QStringLiteral("{dc}"), QStringLiteral("http://schemas.datacontract.org/2004/07/"));
    xml.replace(QStringLiteral("{arrays}"),
                QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays"));
    xml.replace(QStringLiteral("{xsi}"),
                QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    return xml.toUtf8();
}

std::unique_ptr<soap::TXSDecimal> decimal(const char* text) {
    return std::make_unique<soap::TXSDecimal>(QString::fromLatin1(text));
}

struct GoldenCase {
    const char* name;
    std::function<std::unique_ptr<soap::TRemotable>()> build;
    const char* expected;
};

const GoldenCase kCases[] = {
    {"a new record writes no member", [] { return std::make_unique<Proprietario2>(); },
     R"(<Proprietario xmlns="{dc}Dominio.ObjetosDeValor.Embarcador.Frota"/>)"},
    {"present members are written whatever their value",
     [] {
         auto r = std::make_unique<RetornoOfboolean2>();
         r->SetStatus(false);
         r->SetMensagem(QString());
         r->SetCodigoMensagem(0);
         return r;
     },
     R"(<RetornoOfboolean xmlns="{dc}ZEV.WebService"><CodigoMensagem>0</CodigoMensagem>
        <Mensagem/><Status>false</Status></RetornoOfboolean>)"},
    {"a null record is nil, an empty list an empty element",
     [] {
         auto r = std::make_unique<RetornoOfArrayOfCargaVQbIXuKl2>();
         r->SetObjeto(soap::RecordList());
         auto p = std::make_unique<Proprietario2>();
         p->SetFornecedorValePedagio(nullptr);
         p->SetTipoTACVeiculo(TipoProprietarioVeiculo::TACAgregado);
         p->SetCIOT(QStringLiteral("123"));
         p->SetValorValePedagio(decimal("0012.500"));
         auto reboque = std::make_unique<Veiculo4>();
         reboque->SetProprietario(std::move(p));
         soap::RecordList list;
         list.append(std::move(reboque));
         list.append(nullptr);
         auto c = std::make_unique<Carga4>();
         auto v = std::make_unique<Veiculo4>();
         v->SetReboques(std::move(list));
         c->SetVeiculo(std::move(v));
         soap::RecordList cargas;
         cargas.append(std::move(c));
         r->SetObjeto(std::move(cargas));
         return r;
     },
     R"(<RetornoOfArrayOfCargaVQbIXuKl xmlns="{dc}ZEV.WebService">
          <Objeto><Carga xmlns="{dc}Dominio.ObjetosDeValor.WebService.Carga">
            <Veiculo><Reboques xmlns="{dc}Dominio.ObjetosDeValor.Embarcador.Frota">
              <Veiculo><Proprietario><CIOT>123</CIOT>
                <FornecedorValePedagio xmlns:i="{xsi}" i:nil="true"/>
                <TipoTACVeiculo>TACAgregado</TipoTACVeiculo>
                <ValorValePedagio>0012.500</ValorValePedagio></Proprietario></Veiculo>
              <Veiculo xmlns:i="{xsi}" i:nil="true"/>
            </Reboques></Veiculo>
          </Carga></Objeto></RetornoOfArrayOfCargaVQbIXuKl>)"},
    {"nillable date-times are written only when set",
     [] {
         auto r = std::make_unique<EnvioCancelamentoCTe2>();
         r->SetChaveCTe(QStringLiteral("3519"));
         return r;
     },
     R"(<EnvioCancelamentoCTe xmlns="{dc}Dominio.ObjetosDeValor.WebService.CargaCancelamento">
          <ChaveCTe>3519</ChaveCTe></EnvioCancelamentoCTe>)"},
    {"a present null date-time is nil; offsets are kept as given",
     [] {
         auto r = std::make_unique<EnvioCancelamentoCTe2>();
         r->SetDataRetornoSefaz(
             std::make_unique<soap::TXSDateTime>(u"2024-02-29T23:59:59.120-03:00"));
         r->SetDataCancelamento(std::make_unique<soap::TXSDateTime>(u"2024-03-01T10:00:00Z"));
         r->SetDataAnulacao(nullptr);
         return r;
     },
     R"(<EnvioCancelamentoCTe xmlns="{dc}Dominio.ObjetosDeValor.WebService.CargaCancelamento"
          xmlns:i="{xsi}"><DataAnulacao i:nil="true"/>
          <DataCancelamento>2024-03-01T10:00:00Z</DataCancelamento>
          <DataRetornoSefaz>2024-02-29T23:59:59.120-03:00</DataRetornoSefaz>
        </EnvioCancelamentoCTe>)"},
    {"members in ordinal order, capitals first",
     [] {
         auto r = std::make_unique<Protocolos4>();
         r->SetprotocoloIntegracaoPedido(2);
         r->SetprotocoloIntegracaoCarga(1);
         r->SetRemetente(std::make_unique<Pessoa2>());
         r->SetRastreamentoPedido(QStringLiteral("R"));
         r->SetParametroIdentificacaoCliente(QStringLiteral("P"));
         return r;
     },
     R"(<Protocolos xmlns="{dc}Dominio.ObjetosDeValor.WebService.Carga">
          <ParametroIdentificacaoCliente>P</ParametroIdentificacaoCliente>
          <RastreamentoPedido>R</RastreamentoPedido>
          <Remetente xmlns="{dc}Dominio.ObjetosDeValor.WebService.Carga"/>
          <protocoloIntegracaoCarga>1</protocoloIntegracaoCarga>
          <protocoloIntegracaoPedido>2</protocoloIntegracaoPedido></Protocolos>)"},
    {"a booking record writes every member in schema order, never assigned or not",
     [] { return std::make_unique<BookingPortage2>(); },
     R"(<BookingPortage xmlns="{dc}Dominio.ObjetosDeValor.WebService.Carga"><Freight>
          <BookingDate>0001-01-01T00:00:00</BookingDate><BookingNumber>0</BookingNumber>
          <Despachante/><PortOfLoading/><PortOfLoadingETS>0001-01-01T00:00:00</PortOfLoadingETS>
          <PortOfDischargeETA>0001-01-01T00:00:00</PortOfDischargeETA>
          <RevisionOfDeparture>0001-01-01T00:00:00</RevisionOfDeparture>
          <Departure>0001-01-01T00:00:00</Departure>
          <RevisionArrival>0001-01-01T00:00:00</RevisionArrival>
          <FinalArrival>0001-01-01T00:00:00</FinalArrival>
          <GateOutDestination>0001-01-01T00:00:00</GateOutDestination>
          <ShippingLineSCACCode/><OceanBLNo/><VoyageNo/><VesselName/>
          <ShipmentMovement>0</ShipmentMovement>
          <CargoDeadline>0001-01-01T00:00:00</CargoDeadline>
          <DraftDeadline>0001-01-01T00:00:00</DraftDeadline></Freight>
        <RoutingInformation><RoutingCode>0</RoutingCode><VoyageNo>0</VoyageNo><VesselName/>
          <PortOfoadingLocation/><PortOfLoading>0001-01-01T00:00:00</PortOfLoading>
          <PortOfDischargLocation/><PortOfDischarge>0001-01-01T00:00:00</PortOfDischarge>
        </RoutingInformation>
        <CargoDetails><TotalNumberOfPackages>0</TotalNumberOfPackages></CargoDetails>
        </BookingPortage>)"},
    {"list items of int, string and enumeration lists",
     [] {
         auto r = std::make_unique<CargaIntegracao2>();
         r->SetDiasRestricaoEntrega({DiaSemana::Sabado, DiaSemana::Domingo});
         r->SetCNPJsDestinatariosNaoAutorizados({QStringLiteral("1"), QStringLiteral("2")});
         return r;
     },
     R"(<CargaIntegracao xmlns="{dc}Dominio.ObjetosDeValor.WebService.Carga">
          <CNPJsDestinatariosNaoAutorizados><string xmlns="{arrays}">1</string>
            <string xmlns="{arrays}">2</string></CNPJsDestinatariosNaoAutorizados>
          <DiasRestricaoEntrega>
            <DiaSemana xmlns="{dc}Dominio.ObjetosDeValor.Embarcador.Enumeradores">Sabado</DiaSemana>
            <DiaSemana xmlns="{dc}Dominio.ObjetosDeValor.Embarcador.Enumeradores">Domingo</DiaSemana>
          </DiasRestricaoEntrega></CargaIntegracao>)"},
    {"int list items",
     [] {
         auto cte = std::make_unique<CTe4>();
         cte->SetProtocolosDePedidos({10, 20, 30});
         return cte;
     },
     R"(<CTe xmlns="{dc}Dominio.ObjetosDeValor.WebService.CTe"><ProtocolosDePedidos>
          <int xmlns="{arrays}">10</int><int xmlns="{arrays}">20</int>
          <int xmlns="{arrays}">30</int></ProtocolosDePedidos></CTe>)"},
    {"enumeration names outside ASCII are written in UTF-8",
     [] {
         auto r = std::make_unique<DadosBancarios2>();
         r->SetTipoContaBanco(TipoContaBanco::Poupanca);
         return r;
     },
     "<DadosBancarios xmlns=\"{dc}Dominio.ObjetosDeValor.Embarcador.Pessoas\">"
     "<TipoContaBanco>Poupan\xc3\xa7"
     "a</TipoContaBanco></DadosBancarios>"},
    {"an enumeration and a record of one XML name side by side",
     [] {
         auto r = std::make_unique<QuantidadeCarga2>();
         r->SetUnidade(UnidadeMedida2::KG);
         auto u = std::make_unique<UnidadeMedida3>();
         u->SetCodigo(7);
         r->SetUnidadeMedida(std::move(u));
         return r;
     },
     R"(<QuantidadeCarga xmlns="{dc}Dominio.ObjetosDeValor.Embarcador.CTe"><Unidade>KG</Unidade>
          <UnidadeMedida><Codigo>7</Codigo></UnidadeMedida></QuantidadeCarga>)"},
};

class GoldenXml : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenXml, WritesTheExpectedDocumentAndReadsItBack) {
    const GoldenCase& c = GetParam();
    std::unique_ptr<soap::TRemotable> record = c.build();
    QByteArray written = soap::writeDocument(*record, registry());
    EXPECT_EQ(xmlTree(written), xmlTree(document(QString::fromUtf8(c.expected)))) << written.data();
    std::unique_ptr<soap::TRemotable> read = soap::readDocument(written, registry());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(soap::writeDocument(*read, registry()), written);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenXml, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(GoldenXml, SharedXmlNamesAreReadAsTheTypesOfTheirNamespaces) {
    auto envelope = soap::readDocument(document(R"(
        <RetornoOfCargapqvO6z3K xmlns="{dc}ZEV.WebService"><Objeto>
          <Pedidos xmlns="{dc}Dominio.ObjetosDeValor.WebService.Carga.Resumo">
            <Pedido><Protocolo>5</Protocolo></Pedido></Pedidos></Objeto>
        </RetornoOfCargapqvO6z3K>)"),
                                       registry());
    auto* retorno = dynamic_cast<RetornoOfCargapqvO6z3K2*>(envelope.get());
    ASSERT_NE(retorno, nullptr);
    ASSERT_NE(retorno->Objeto(), nullptr);
    EXPECT_STREQ(retorno->Objeto()->classInfo().name, "Carga3");
    ASSERT_EQ(retorno->Objeto()->Pedidos().size(), 1u);
    EXPECT_EQ(retorno->Objeto()->Pedidos().at<Pedido6>(0)->Protocolo(), 5);
    EXPECT_STREQ(retorno->Objeto()->Pedidos().at(0)->classInfo().name, "Pedido6");

    auto quantidade = soap::readDocument(document(R"(
        <QuantidadeCarga xmlns="{dc}Dominio.ObjetosDeValor.Embarcador.CTe">
          <Unidade>M3_ST</Unidade><UnidadeMedida><Descricao>x</Descricao></UnidadeMedida>
        </QuantidadeCarga>)"),
                                         registry());
    auto* q = dynamic_cast<QuantidadeCarga2*>(quantidade.get());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->Unidade(), UnidadeMedida2::M3_ST);
    ASSERT_NE(q->UnidadeMedida(), nullptr);
    EXPECT_EQ(q->UnidadeMedida()->Descricao(), "x");
    EXPECT_FALSE(q->HasMedida());
}

TEST(GoldenXml, AReadRecordTellsWhichMembersTheMessageHeld) {
    auto read = soap::readDocument(document(R"(
        <RetornoOfint xmlns="{dc}ZEV.WebService"><Status>true</Status><Mensagem/></RetornoOfint>)"),
                                   registry());
    auto* r = dynamic_cast<RetornoOfint2*>(read.get());
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->HasStatus());
    EXPECT_TRUE(r->Status());
    EXPECT_TRUE(r->HasMensagem());
    EXPECT_FALSE(r->HasObjeto());
    EXPECT_EQ(r->Objeto(), 0);
    EXPECT_FALSE(r->HasCodigoMensagem());
}

}  // namespace
