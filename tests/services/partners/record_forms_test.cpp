// Record forms that the partners' services rely on: the vehicle-tracking partner's schema order
// and required members, the trip risk-monitoring contract's optional members, ordinal order and
// value ranges, the data server's records that write every member, and what records free and in
// which order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/soap/document.h"
#include "platform/soap/error.h"
#include "services/partners/contract_units.h"
#include "services/partners/data_server_cep_contract.h"
#include "services/partners/data_server_mde_contract.h"
#include "services/partners/trip_monitoring_contract.h"
#include "services/partners/vehicle_tracking_contract.h"
#include "tests/services/cargo/xml_tree.h"
#include "tests/services/partners/contract_registries.h"

namespace {

using namespace partners;

// A document whose namespaces may be written as soapEnvelope's.
QByteArray document(const char* xml) {
    QByteArray body = soapEnvelope(xml);
    const qsizetype start = body.indexOf("<s:Body>") + 8;
    return body.mid(start, body.lastIndexOf("</s:Body>") - start);
}

struct FormCase {
    const char* name;
    const ContractUnit& unit;
    std::function<std::unique_ptr<soap::TRemotable>()> build;
    const char* expected;
};

const FormCase kForms[] = {
    {"a new trip writes its required numbers and flags only", WSIntegracaoRavex,
     [] { return std::make_unique<ravex::Viagem>(); },
     R"(<Viagem xmlns="{sivira}" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
        <EstimativaInicio>0001-01-01T00:00:00</EstimativaInicio>
        <EstimativaFim>0001-01-01T00:00:00</EstimativaFim><IdCliente>0</IdCliente>
        <IdEmbarcador>0</IdEmbarcador><IdUnidade>0</IdUnidade><IdCooperativa>0</IdCooperativa>
        <IdTransportadora>0</IdTransportadora><TemperaturaMinima>0</TemperaturaMinima>
        <TemperaturaMaxima>0</TemperaturaMaxima><Peso i:nil="true"/><Valor i:nil="true"/>
        <Cubagem i:nil="true"/><ViagemPrioritaria>0</ViagemPrioritaria><QtdCaixas>0</QtdCaixas>
        <PossuiOrdemEspecial>false</PossuiOrdemEspecial><InicioCarregamento i:nil="true"/>
        <FimCarregamento i:nil="true"/><InicioPreFrio i:nil="true"/></Viagem>)"},
    {"a reservation row keeps column 4 before column 6 and required dates", WSIntegracaoRavex,
     [] {
         auto row = std::make_unique<ravex::Table1>();
         row->SetNRCONTROLEPROGRAMACAO6("seis");
         row->SetNRCONTROLEPROGRAMACAO4("quatro");
         row->SetPROGRAMADORINCLUSAO("Ana");
         return row;
     },
     R"(<Table1 xmlns="{sivira}"><NRCONTROLEPROGRAMACAO4>quatro</NRCONTROLEPROGRAMACAO4>
        <NRCONTROLEPROGRAMACAO6>seis</NRCONTROLEPROGRAMACAO6>
        <DTINCL>0001-01-01T00:00:00</DTINCL><DTPREVORIG>0001-01-01T00:00:00</DTPREVORIG>
        <DTPREVCHEGADA>0001-01-01T00:00:00</DTPREVCHEGADA><DTULTPOS>0001-01-01T00:00:00</DTULTPOS>
        <PROGRAMADORINCLUSAO>Ana</PROGRAMADORINCLUSAO></Table1>)"},
    {"the partner's own spellings and a byte sequence", WSIntegracaoRavex,
     [] {
         auto rota = std::make_unique<ravex::RoteiroViagem>();
         soap::RecordList pontos;
         auto ponto = std::make_unique<ravex::CoordenadaRoteiro>();
         ponto->SetLatitude(std::make_unique<soap::TXSDecimal>(QStringLiteral("-16.6869")));
         ponto->SetOrderm(3);
         pontos.append(std::move(ponto));
         rota->SetCoordenadas(std::move(pontos));
         return rota;
     },
     R"(<RoteiroViagem xmlns="{sivira}"><Coordenadas><CoordenadaRoteiro>
        <Latitude>-16.6869</Latitude><Longitude>0</Longitude><Orderm>3</Orderm>
        </CoordenadaRoteiro></Coordenadas></RoteiroViagem>)"},
    {"invoices and items without a registered item name take the item type's name",
     WSIntegracaoRavex,
     [] {
         auto entrega = std::make_unique<ravex::Entrega>();
         entrega->SetSequencia(-32768);
         soap::RecordList notas;
         auto nota = std::make_unique<ravex::NotaFiscal>();
         nota->SetSequencia(32767);
         soap::RecordList itens;
         auto item = std::make_unique<ravex::Item>();
         item->SetSequencia(255);
         itens.append(std::move(item));
         nota->SetItens(std::move(itens));
         notas.append(std::move(nota));
         entrega->SetNotasFiscais(std::move(notas));
         return entrega;
     },
     R"(<Entrega xmlns="{sivira}" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
        <Sequencia>-32768</Sequencia><Latitude i:nil="true"/><Longitude i:nil="true"/>
        <EstimativaInicio>0001-01-01T00:00:00</EstimativaInicio>
        <EstimativaFim>0001-01-01T00:00:00</EstimativaFim><Peso i:nil="true"/>
        <Cubagem i:nil="true"/><Valor i:nil="true"/><NotasFiscais><NotaFiscal>
        <Sequencia>32767</Sequencia><Serie>0</Serie>
        <EstimativaInicio>0001-01-01T00:00:00</EstimativaInicio>
        <EstimativaFim>0001-01-01T00:00:00</EstimativaFim><Peso i:nil="true"/>
        <PesoLiquido i:nil="true"/><Cubagem i:nil="true"/><Valor i:nil="true"/><Itens><Item>
        <Sequencia>255</Sequencia><Quantidade>0</Quantidade><ValorUnitario>0</ValorUnitario>
        <PesoUnitario>0</PesoUnitario><PesoTotalBruto>0</PesoTotalBruto>
        <PesoTotalLiquido>0</PesoTotalLiquido><PesoLiquidoUnitario>0</PesoLiquidoUnitario>
        <CubagemUnitaria>0</CubagemUnitaria><ValidoAte i:nil="true"/><FabricadoEm i:nil="true"/>
        <DiasValidade>0</DiasValidade></Item></Itens><DivisaoEmpresarial>0</DivisaoEmpresarial>
        <QtdCaixas>0</QtdCaixas><OrdemEspecial>false</OrdemEspecial><NumeroPedido>0</NumeroPedido>
        </NotaFiscal></NotasFiscais><QtdCaixas>0</QtdCaixas><TempoEntrega>0</TempoEntrega>
        </Entrega>)"},
    {"a data set schema is the global schema element itself", WSIntegracaoRavex,
     [] {
         auto dataset = std::make_unique<ravex::ReturnDataset>();
         dataset->Setschema(soap::XmlDocument::parse(
             R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" id="Programacao"/>)"));
         return dataset;
     },
     R"(<ReturnDataset xmlns="{sivira}"><xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
        id="Programacao"/></ReturnDataset>)"},
    {"a new monitoring request writes no member", ApisulLog,
     [] { return std::make_unique<apisul::SMPModeloIntegracao2>(); },
     R"(<SMPModeloIntegracao xmlns="{dc}ApisulLog.Integracao.Modelo"/>)"},
    {"assigned zeros, empty texts and false are written, in ordinal order", ApisulLog,
     [] {
         auto veiculo = std::make_unique<apisul::VeiculoModeloIntegracao2>();
         veiculo->SetAutonomo(false);
         veiculo->SetAltura(0);
         veiculo->SetANTT(QString());
         veiculo->SetRastreadores(soap::RecordList());
         return veiculo;
     },
     R"(<VeiculoModeloIntegracao xmlns="{dc}ApisulLog.Integracao.Modelo"><ANTT/><Altura>0</Altura>
        <Autonomo>false</Autonomo><Rastreadores/></VeiculoModeloIntegracao>)"},
    {"a result writes its base types' members first, each in its own namespace", ApisulLog,
     [] {
         auto result = std::make_unique<apisul::RetornoInsereSMP2>();
         result->SetNumeroSMP(9);
         result->SetIdSMP(4294967296LL);
         result->SetAnoSMP(32767);
         result->SetMensagensSucesso(soap::RecordList());
         result->SetTransacaoOk(true);
         return result;
     },
     R"(<RetornoInsereSMP xmlns="{dc}ApisulLog.Integracao.Modelo.Retorno"
          xmlns:b="{dc}ApisulLog.Modelo.Retorno"><b:TransacaoOk>true</b:TransacaoOk>
        <b:MensagensSucesso/><AnoSMP>32767</AnoSMP><IdSMP>4294967296</IdSMP><NumeroSMP>9</NumeroSMP>
        </RetornoInsereSMP>)"},
    {"a postal-code entry writes every member", WS_CEP,
     [] { return std::make_unique<cep::CepStruct>(); },
     R"(<CepStruct xmlns="urn:ActionWebService"><cod_munic/><cep/><endereco/><uf/><nome_munic/>
        <bairro/></CepStruct>)"},
    {"a received invoice writes every member in declaration order", WS_MDE,
     [] { return std::make_unique<mde::NFeStruct>(); },
     R"(<NFeStruct xmlns="urn:U_SDM"><chave/><situacao/><serie/><dtautorizacao/><dtemissao/>
        <dtcancelamento/><docdestinatario/><nomedestinatario/><cnpj/><nnf>0</nnf><codnf>0</codnf>
        <xmldestinatario/><eventos>0</eventos><email/></NFeStruct>)"},
};

class PartnerRecordForms : public testing::TestWithParam<FormCase> {};

TEST_P(PartnerRecordForms, WriteAsThePartnerExpects) {
    const FormCase& c = GetParam();
    ContractRegistries r(c.unit.contract());
    std::unique_ptr<soap::TRemotable> record = c.build();
    const QByteArray written = soap::writeDocument(*record, r.types);
    EXPECT_EQ(xmlTree(written), xmlTree(document(c.expected))) << written.toStdString();
    EXPECT_EQ(soap::writeDocument(*soap::readDocument(written, r.types), r.types).toStdString(),
              written.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cases, PartnerRecordForms, testing::ValuesIn(kForms),
                         [](const testing::TestParamInfo<FormCase>& info) {
                             return std::string(info.param.unit.name()) + "_" +
                                    std::to_string(info.index);
                         });

TEST(PartnerRecordForms, ValuesOutsideTheirWidthAreRefusedOnReading) {
    ContractRegistries r(ApisulLog.contract());
    const char* refused[] = {
        R"(<FinalizaSMPModeloIntegracao xmlns="{dc}ApisulLog.Integracao.Modelo.Chamada">
           <AnoSMP>32768</AnoSMP></FinalizaSMPModeloIntegracao>)",
        R"(<RastreadorModeloIntegracao xmlns="{dc}ApisulLog.Integracao.Modelo">
           <IdTipoComunicacao>256</IdTipoComunicacao></RastreadorModeloIntegracao>)",
        R"(<RastreadorModeloIntegracao xmlns="{dc}ApisulLog.Integracao.Modelo">
           <IdTipoComunicacao>-1</IdTipoComunicacao></RastreadorModeloIntegracao>)",
        R"(<BuscaSMPModeloIntegracao xmlns="{dc}ApisulLog.Integracao.Modelo.Chamada">
           <IdSMP>9223372036854775808</IdSMP></BuscaSMPModeloIntegracao>)",
    };
    for (const char* xml : refused)
        EXPECT_THROW(soap::readDocument(document(xml), r.types), soap::Error) << xml;
}

// A record frees what it owns, nested documents to any depth; a schema document still held
// elsewhere stays alive.
TEST(PartnerRecordForms, RecordsFreeWhatTheyOwnAndReleaseDocuments) {
    soap::XmlDocumentRef schema =
        soap::XmlDocument::parse(R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"/>)");
    {
        ravex::sgrEditarProgramacaoResult result;
        auto dataset = std::make_unique<ravex::ReturnDataset2>();
        dataset->Setschema(schema);
        result.SetReturnDataset(std::move(dataset));
        EXPECT_EQ(schema.use_count(), 2);
    }
    EXPECT_EQ(schema.use_count(), 1);
    auto documento = std::make_unique<apisul::SMPPontoDocumentoSMPModeloIntegracao2>();
    apisul::SMPPontoDocumentoSMPModeloIntegracao2* level = documento.get();
    for (int depth = 0; depth < 50; ++depth) {
        auto nested = std::make_unique<apisul::SMPPontoDocumentoSMPModeloIntegracao2>();
        auto* next = nested.get();
        soap::RecordList list;
        list.append(std::move(nested));
        level->SetListDocumentoSMP(std::move(list));
        level->SetValor(std::make_unique<soap::TXSDecimal>(QStringLiteral("1.5")));
        level = next;
    }
    documento.reset();  // the sanitizer build reports anything left allocated
}

// A record of the contract's class Record that notes its destruction in a log: a class derived
// from it that declares no member of its own.
template <class Record>
class Logged final : public Record {
  public:
    Logged(std::vector<std::string>& log, std::string name)
        : Record(info()), log_(log), name_(std::move(name)) {}
    ~Logged() override { log_.push_back(name_); }

  private:
    static const soap::ClassInfo& info() {
        static const soap::ClassInfo& base = Record().classInfo();
        static const soap::ClassInfo derived{"Logged", base.members, base.memberCount, nullptr,
                                             &base};
        return derived;
    }

    std::vector<std::string>& log_;
    std::string name_;
};

// A derived record frees the lists and objects its own type declares before those of its base
// types, level by level; within a level the lists go before the objects.
TEST(PartnerRecordForms, DerivedRecordsFreeTheirOwnMembersBeforeTheirBases) {
    std::vector<std::string> log;
    auto message = [&log](const char* name) {
        soap::RecordList list;
        list.append(std::make_unique<Logged<apisul::RetornoMensagem2>>(log, name));
        return list;
    };
    struct Case {
        const char* what;
        std::function<std::unique_ptr<soap::TRemotable>()> build;
        std::vector<std::string> freed;
    };
    const Case cases[] = {
        {"warnings and successes of the derived type, then the base type's errors",
         [&] {
             auto r = std::make_unique<apisul::RetornoMensagemModelo2>();
             r->SetMensagensErro(message("Erro"));
             r->SetMensagensAviso(message("Aviso"));
             r->SetMensagensSucesso(message("Sucesso"));
             return r;
         },
         {"Aviso", "Sucesso", "Erro"}},
        {"a derived type that declares nothing frees its bases' members the same way",
         [&] {
             auto r = std::make_unique<apisul::RetornoInsereSMP2>();
             r->SetMensagensSucesso(message("Sucesso"));
             r->SetMensagensErro(message("Erro"));
             r->SetMensagensAviso(message("Aviso"));
             return r;
         },
         {"Aviso", "Sucesso", "Erro"}},
        {"the derived type's record before the base type's list",
         [&] {
             auto r = std::make_unique<apisul::RetornoBuscaSMP2>();
             r->SetMensagensErro(message("Erro"));
             r->SetSMP(std::make_unique<Logged<apisul::SMPModeloIntegracao2>>(log, "SMP"));
             return r;
         },
         {"SMP", "Erro"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        c.build().reset();
        EXPECT_EQ(log, c.freed);
    }
}

}  // namespace
