// Records of the NF-e and MDF-e contracts: every class written, read back and written again
// alike; documents of the services' edge cases against the expected XML, compared as Qt's reader
// sees them (presence, list items and their namespaces, the two Empresa and NotaFiscal types,
// nil marks); and responses of both services read into the contracts' own classes.
#include <gtest/gtest.h>

#include <functional>

#include "platform/soap/document.h"
#include "tests/services/cargo/contract_checks.h"
#include "tests/services/cargo/scripted_transport.h"
#include "tests/services/cargo/xml_tree.h"
#include "tests/services/fiscal/fiscal_contracts.h"

namespace {

namespace nfe = fiscal::nfe;
namespace mdfe = fiscal::mdfe;

TEST(FiscalRecords, EveryClassWritesReadsAndWritesAgainAlike) {
    struct Case {
        const FiscalInterface& contract;
        std::span<const soap::ClassInfo> classes;
        std::size_t count;
    } cases[] = {
        {fiscalInterfaces()[0], nfe::classInfos(), 174},
        {fiscalInterfaces()[1], mdfe::classInfos(), 94},
    };
    for (const Case& c : cases) {
        Registries r({&c.contract.contract});
        EXPECT_EQ(c.classes.size(), c.count) << c.contract.iface.name;
        expectRoundTrips(c.classes, r.types);
    }
}

QByteArray document(const char* body) {
    QString xml = QString::fromUtf8(body);
    xml.replace(QStringLiteral("{dc}"), dc(""));
    xml.replace(QStringLiteral("{arrays}"), dc("@arrays"));
    return xml.toUtf8();
}

struct DocumentCase {
    const char* name;
    const soap::ContractInfo& contract;
    std::function<std::unique_ptr<soap::TRemotable>()> build;
    const char* expected;
};

const DocumentCase kDocuments[] = {
    {"a new record writes no member", nfe::contractInfo(),
     [] { return std::make_unique<nfe::DadosNotaFiscal2>(); },
     R"(<DadosNotaFiscal xmlns="{dc}Dominio.ObjetosDeValor.WebService.NFe"/>)"},
    {"a member set to 0 is present and written", nfe::contractInfo(),
     [] {
         auto r = std::make_unique<nfe::DadosNotaFiscal2>();
         r->SetNumero(0);
         EXPECT_TRUE(r->HasNumero());
         EXPECT_FALSE(r->HasChave());
         return r;
     },
     R"(<DadosNotaFiscal xmlns="{dc}Dominio.ObjetosDeValor.WebService.NFe"><Numero>0</Numero>
        </DadosNotaFiscal>)"},
    {"only the assigned member of a toll voucher is written", nfe::contractInfo(),
     [] {
         auto r = std::make_unique<nfe::ValePedagio2>();
         r->SetTipoCompra(nfe::TipoCompraValePedagio::Cupom);
         EXPECT_FALSE(r->HasQuantidadeEixos());
         EXPECT_FALSE(r->HasValorValePedagio());
         return r;
     },
     R"(<ValePedagio xmlns="{dc}Dominio.ObjetosDeValor.MDFe"><TipoCompra>Cupom</TipoCompra>
        </ValePedagio>)"},
    {"a page of invoices holds the invoices of the NF-e namespace as NotaFiscal items",
     nfe::contractInfo(),
     [] {
         auto nota = std::make_unique<nfe::NotaFiscal4>();
         nota->SetChave(QStringLiteral("3524"));
         soap::RecordList itens;
         itens.append(std::move(nota));
         itens.append(nullptr);
         auto page = std::make_unique<nfe::PaginacaoOfNotaFiscal6G1AQy_Sx2>();
         page->SetItens(std::move(itens));
         page->SetNumeroTotalDeRegistro(2);
         return page;
     },
     R"(<PaginacaoOfNotaFiscal6G1AQy_Sx xmlns="{dc}ZEV.WebService"
          xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><Itens>
        <NotaFiscal xmlns="{dc}Dominio.ObjetosDeValor.Embarcador.NFe"><Chave>3524</Chave></NotaFiscal>
        <NotaFiscal xmlns="{dc}Dominio.ObjetosDeValor.Embarcador.NFe" i:nil="true"/></Itens>
        <NumeroTotalDeRegistro>2</NumeroTotalDeRegistro></PaginacaoOfNotaFiscal6G1AQy_Sx>)"},
    {"an order's invoices are those of the web service namespace", nfe::contractInfo(),
     [] {
         auto nota = std::make_unique<nfe::NotaFiscal3>();
         nota->SetNumero(12);
         soap::RecordList notas;
         notas.append(std::move(nota));
         auto pedido = std::make_unique<nfe::Pedido2>();
         pedido->SetNotasFiscais(std::move(notas));
         pedido->SetCNPJsDestinatariosNaoAutorizados({QStringLiteral("11222333000181")});
         return pedido;
     },
     R"(<Pedido xmlns="{dc}Dominio.ObjetosDeValor.WebService.Carga"><CNPJsDestinatariosNaoAutorizados>
        <string xmlns="{arrays}">11222333000181</string></CNPJsDestinatariosNaoAutorizados>
        <NotasFiscais><NotaFiscal><Numero>12</Numero></NotaFiscal></NotasFiscais></Pedido>)"},
    {"the two carriers of the MDF-e types are the two Empresa types", mdfe::contractInfo(),
     [] {
         auto emitente = std::make_unique<mdfe::Empresa4>();
         emitente->SetCNPJ(QStringLiteral("1"));
         auto documento = std::make_unique<mdfe::MDFe2>();
         documento->SetTransportadoraEmitente(std::move(emitente));
         documento->SetProtocolosDeCTe({3, 4});
         auto aquaviario = std::make_unique<mdfe::MDFeAquaviario2>();
         aquaviario->SetMDFe(std::move(documento));
         auto outra = std::make_unique<mdfe::Empresa3>();
         outra->SetCNPJ(QStringLiteral("2"));
         aquaviario->SetTransportadoraEmitente(std::move(outra));
         aquaviario->SetTipoModalMDFe(mdfe::TipoModalMDFe::Aquaviario);
         return aquaviario;
     },
     R"(<MDFeAquaviario xmlns="{dc}Dominio.ObjetosDeValor.WebService.MDFe"><MDFe>
        <ProtocolosDeCTe><int xmlns="{arrays}">3</int><int xmlns="{arrays}">4</int></ProtocolosDeCTe>
        <TransportadoraEmitente><CNPJ xmlns="{dc}Dominio.ObjetosDeValor.Embarcador.Pessoas">1</CNPJ>
        </TransportadoraEmitente></MDFe><TipoModalMDFe>Aquaviario</TipoModalMDFe>
        <TransportadoraEmitente><CNPJ xmlns="{dc}Dominio.ObjetosDeValor">2</CNPJ>
        </TransportadoraEmitente></MDFeAquaviario>)"},
    {"a manual MDF-e lists its CIOT and toll vouchers in the MDF-e namespace", mdfe::contractInfo(),
     [] {
         auto ciot = std::make_unique<mdfe::CIOT2>();
         ciot->SetNumero(QStringLiteral("0001"));
         soap::RecordList ciots;
         ciots.append(std::move(ciot));
         auto vale = std::make_unique<mdfe::ValePedagio2>();
         vale->SetValorValePedagio(std::make_unique<soap::TXSDecimal>(QStringLiteral("85.40")));
         soap::RecordList vales;
         vales.append(std::move(vale));
         auto manual = std::make_unique<mdfe::MDFeManual2>();
         manual->SetListaCIOT(std::move(ciots));
         manual->SetListaValePedagio(std::move(vales));
         manual->SetProtocolosDasCargas({});
         manual->SetVeiculo(nullptr);
         return manual;
     },
     R"(<MDFeManual xmlns="{dc}Dominio.ObjetosDeValor.WebService.MDFe"
          xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><ListaCIOT>
        <CIOT xmlns="{dc}Dominio.ObjetosDeValor.MDFe"><Numero>0001</Numero></CIOT></ListaCIOT>
        <ListaValePedagio><ValePedagio xmlns="{dc}Dominio.ObjetosDeValor.MDFe">
        <ValorValePedagio>85.40</ValorValePedagio></ValePedagio></ListaValePedagio>
        <ProtocolosDasCargas/><Veiculo i:nil="true"/></MDFeManual>)"},
    {"the manual MDF-e protocol is written in lower case", mdfe::contractInfo(),
     [] {
         auto r = std::make_unique<mdfe::ProtocoloMDFeManual2>();
         r->SetprotocoloMDFeManual(77);
         return r;
     },
     R"(<ProtocoloMDFeManual xmlns="{dc}Dominio.ObjetosDeValor.WebService.MDFe">
        <protocoloMDFeManual>77</protocoloMDFeManual></ProtocoloMDFeManual>)"},
};

class FiscalDocuments : public testing::TestWithParam<DocumentCase> {};

TEST_P(FiscalDocuments, AreWrittenAsTheServicesExpectAndReadBackAlike) {
    const DocumentCase& c = GetParam();
    Registries r({&c.contract});
    std::unique_ptr<soap::TRemotable> record = c.build();
    const QByteArray written = soap::writeDocument(*record, r.types);
    EXPECT_EQ(xmlTree(written), xmlTree(document(c.expected))) << written.data();
    std::unique_ptr<soap::TRemotable> read = soap::readDocument(written, r.types);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(soap::writeDocument(*read, r.types), written);
}

INSTANTIATE_TEST_SUITE_P(Cases, FiscalDocuments, testing::ValuesIn(kDocuments),
                         [](const testing::TestParamInfo<DocumentCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// The status envelope's Objeto is an enumeration value that may not be nil; the MDF-e
// envelope's Objeto is a record that may.
TEST(FiscalRecords, OnlyNillableMembersReadNil) {
    Registries r({&mdfe::contractInfo()});
    auto nilRecord = soap::readDocument(document(R"(
        <RetornoOfMDFeUBGeyIFJ xmlns="{dc}ZEV.WebService"
          xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><Objeto i:nil="true"/>
        </RetornoOfMDFeUBGeyIFJ>)"),
                                        r.types);
    auto* envelope = dynamic_cast<mdfe::RetornoOfMDFeUBGeyIFJ2*>(nilRecord.get());
    ASSERT_NE(envelope, nullptr);
    EXPECT_TRUE(envelope->HasObjeto());
    EXPECT_EQ(envelope->Objeto(), nullptr);
    EXPECT_THROW(soap::readDocument(document(R"(
        <RetornoOfStatusMDFeCgwIm_SdB xmlns="{dc}ZEV.WebService"
          xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><Objeto i:nil="true"/>
        </RetornoOfStatusMDFeCgwIm_SdB>)"),
                                    r.types),
                 soap::Error);
}

QByteArray soapResponse(const char* body) {
    return document((std::string(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"
        xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><s:Body>)") +
                     body + "</s:Body></s:Envelope>")
                        .c_str());
}

TEST(FiscalRecords, ResponsesAreReadIntoTheContractsOwnClasses) {
    {
        Registries r({&nfe::contractInfo()});
        ScriptedTransport transport;
        transport.response = soapResponse(R"(
            <BuscarCanhotosAvulsosResponse xmlns="http://tempuri.org/">
            <BuscarCanhotosAvulsosResult xmlns:a="{dc}ZEV.WebService"><a:Objeto><a:Itens>
              <b:CanhotoAvulso xmlns:b="{dc}Dominio.ObjetosDeValor.Embarcador.NFe">
                <b:DataEmissao>05/03/2024</b:DataEmissao>
                <b:Destinatario><c:RazaoSocial xmlns:c="{dc}Dominio.ObjetosDeValor.Embarcador.Pessoas">Frigorífico</c:RazaoSocial></b:Destinatario>
                <b:Numero>41</b:Numero><b:SituacaoCanhoto>RecebidoCliente</b:SituacaoCanhoto>
              </b:CanhotoAvulso></a:Itens><a:NumeroTotalDeRegistro>1</a:NumeroTotalDeRegistro>
            </a:Objeto><a:Status>true</a:Status></BuscarCanhotosAvulsosResult>
            </BuscarCanhotosAvulsosResponse>)");
        nfe::INFe client(transport, r.invocations, r.types);
        auto result = client.BuscarCanhotosAvulsos(9, 0, 50);
        ASSERT_NE(result, nullptr);
        ASSERT_NE(result->Objeto(), nullptr);
        EXPECT_EQ(result->Objeto()->NumeroTotalDeRegistro(), 1);
        ASSERT_EQ(result->Objeto()->Itens().size(), 1u);
        const auto* canhoto = result->Objeto()->Itens().at<nfe::CanhotoAvulso2>(0);
        EXPECT_STREQ(canhoto->classInfo().name, "CanhotoAvulso2");
        EXPECT_EQ(canhoto->DataEmissao(), "05/03/2024");
        EXPECT_EQ(canhoto->Numero(), 41);
        EXPECT_EQ(canhoto->SituacaoCanhoto(), nfe::SituacaoCanhoto::RecebidoCliente);
        ASSERT_NE(canhoto->Destinatario(), nullptr);
        EXPECT_EQ(canhoto->Destinatario()->RazaoSocial(), QStringLiteral("Frigorífico"));
        EXPECT_FALSE(canhoto->HasPDF());
    }
    {
        Registries r({&mdfe::contractInfo()});
        ScriptedTransport transport;
        transport.response = soapResponse(R"(
            <ConsultaStatusMDFePorChaveCTeResponse xmlns="http://tempuri.org/">
            <ConsultaStatusMDFePorChaveCTeResult xmlns:a="{dc}ZEV.WebService">
            <a:Objeto>EmEncerramento</a:Objeto><a:Status>true</a:Status>
            </ConsultaStatusMDFePorChaveCTeResult></ConsultaStatusMDFePorChaveCTeResponse>)");
        mdfe::IMDFe client(transport, r.invocations, r.types);
        auto result = client.ConsultaStatusMDFePorChaveCTe("3524");
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Objeto(), mdfe::StatusMDFe::EmEncerramento);
        EXPECT_TRUE(result->Status());
    }
}

}  // namespace
