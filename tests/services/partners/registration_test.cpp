// Registration of the partner and data server contracts: the counts of each unit, the
// interfaces' namespaces, encodings, SOAP actions and styles, the operation records of the trip
// risk-monitoring and freight payment card contracts, type lookups, the data server units' order,
// and once-only registration.
#include <gtest/gtest.h>

#include "services/partners/cargo_insurance_contract.h"
#include "services/partners/contract_units.h"
#include "services/partners/data_server_cep_contract.h"
#include "services/partners/data_server_mde_contract.h"
#include "services/partners/freight_payment_card_contract.h"
#include "services/partners/invoice_data_contract.h"
#include "services/partners/meat_traceability_contract.h"
#include "services/partners/route_planning_contract.h"
#include "services/partners/trip_monitoring_contract.h"
#include "services/partners/vehicle_tracking_contract.h"
#include "tests/services/partners/contract_registries.h"

namespace {

using namespace partners;

TEST(PartnerRegistration, EachUnitRegistersItsCounts) {
    struct Case {
        const ContractUnit& unit;
        int interfaces, methods, params, classes, infos, propNames;
    } cases[] = {
        {WS_CEP, 1, 0, 0, 1, 1, 0},
        {WSIntegracaoRavex, 3, 0, 0, 35, 16, 6},
        {WSIntegracaoSafeTrace, 1, 0, 0, 0, 0, 0},
        {InvoiceCareServices1, 1, 0, 0, 0, 2, 0},
        {WS_MDE, 1, 0, 0, 1, 1, 0},
        {U_RoterizacaoVisilogWS, 1, 0, 0, 0, 0, 0},
        {ApisulLog, 1, 12, 23, 88, 19, 29},
        {WS_PamCard, 1, 1, 2, 2, 1, 1},
        {U_AverbacaoSeguroATM, 1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ContractRegistries r(c.unit.contract());
        EXPECT_EQ(r.invocations.interfaceCount(), c.interfaces) << c.unit.name();
        EXPECT_EQ(r.invocations.methodInfoCount(), c.methods) << c.unit.name();
        EXPECT_EQ(r.invocations.paramInfoCount(), c.params) << c.unit.name();
        EXPECT_EQ(r.types.classCount(), c.classes) << c.unit.name();
        EXPECT_EQ(r.types.infoCount(), c.infos) << c.unit.name();
        EXPECT_EQ(r.types.propNameCount(), c.propNames) << c.unit.name();
        soap::registerContract(c.unit.contract(), r.invocations, r.types);
        EXPECT_EQ(r.types.classCount(), c.classes) << c.unit.name() << " registered twice";
        EXPECT_EQ(r.invocations.paramInfoCount(), c.params) << c.unit.name() << " registered twice";
    }
}

TEST(PartnerRegistration, InterfacesHaveTheirNamespaceEncodingActionAndStyle) {
    struct Case {
        const ContractUnit& unit;
        const soap::InterfaceInfo& iface;
        QString ns;
        const char* encoding;
        QString action;
        bool document;
    } cases[] = {
        {WS_CEP, cep::ISDMCep::info(), "urn:U_SDM-ISDMCep", "utf-8",
         "urn:U_SDM-ISDMCep#%operationName%", false},
        {WS_MDE, mde::ISDM::info(), "urn:U_SDM-ISDM", "utf-8", "urn:U_SDM-ISDM#%operationName%",
         false},
        {WSIntegracaoRavex, ravex::SiviraFullWebServiceSoap::info(), kSiviraNs, "utf-8",
         kSiviraNs + "/%operationName%", true},
        {WSIntegracaoRavex, ravex::SiviraFullWebServiceHttpGet::info(), kSiviraNs, "utf-8", "",
         false},
        {WSIntegracaoRavex, ravex::SiviraFullWebServiceHttpPost::info(), kSiviraNs, "utf-8", "",
         false},
        {WSIntegracaoSafeTrace, safetrace::LeitorCarnesWS::info(), kSafeTraceNs, "UTF-8", "", true},
        {U_RoterizacaoVisilogWS, visilog::VisiLog_Rotas_PRO_WSSoap::info(), kTempuri, "utf-8",
         kTempuri + "%operationName%", true},
        {InvoiceCareServices1, invoicecare::InvoiceCareServicesSoap::info(), kTempuri, "utf-8",
         kTempuri + "%operationName%", true},
        {WS_PamCard, pamcard::WSTransacional::info(), kPamCardNs, "", "", true},
        {U_AverbacaoSeguroATM, atm::ATMWebSvrPortType::info(), "urn:ATMWebSvr", "ISO-8859-1",
         "urn:ATMWebSvr#%operationName%", false},
        {ApisulLog, apisul::ISMP::info(), kTempuri, "utf-8", kTempuri + "ISMP/%operationName%",
         true},
    };
    for (const Case& c : cases) {
        ContractRegistries r(c.unit.contract());
        const soap::InterfaceEntry* entry = r.invocations.interfaceEntry(c.iface);
        ASSERT_NE(entry, nullptr) << c.iface.name;
        EXPECT_EQ(entry->ns, c.ns) << c.iface.name;
        EXPECT_EQ(entry->encoding, QLatin1String(c.encoding)) << c.iface.name;
        EXPECT_EQ(entry->soapAction, c.action) << c.iface.name;
        EXPECT_EQ(entry->invokeOptions, c.document ? soap::ioDocument : 0) << c.iface.name;
        EXPECT_TRUE(entry->doc.isEmpty() && entry->extName.isEmpty()) << c.iface.name;
    }
}

TEST(PartnerRegistration, TripMonitoringOperationsFollowTheDataContractRules) {
    ContractRegistries r(ApisulLog.contract());
    const soap::InterfaceInfo& iface = apisul::ISMP::info();
    const QString modelo = dc("ApisulLog.Integracao.Modelo");
    const QString chamada = dc("ApisulLog.Integracao.Modelo.Chamada");
    const QString retorno = dc("ApisulLog.Integracao.Modelo.Retorno");
    struct Case {
        const char* operation;
        const char* parameter;  // null: the operation's only registered parameter is its result
        QString parameterNs;
        QString resultNs;
    } cases[] = {
        {"InsereSMP", "smp", modelo, retorno},
        {"BuscaSMP", "buscaSMPModeloIntegracao", chamada, retorno},
        {"BuscaListaSMP", nullptr, QString(), retorno},
        {"CancelaSMP", "cancelaSMPModeloIntegracao", chamada, retorno},
        {"InserePontoSMP", "listPontoSMP", modelo, retorno},
        {"FinalizaSMP", "finalizaSMPModeloIntegracao", chamada, retorno},
        {"BuscaTiposCarga", "buscaTiposCargaModeloIntegracao", chamada, retorno},
        {"BuscaTipoCarga", "buscaTipoCargaModeloIntegracao", chamada, retorno},
        {"BuscaSMPPlanoViagem", "buscaSMPPlanoViagem", chamada, retorno},
        {"AtualizaPreSMPCarregamento", "preSMPModeloIntegracao", modelo, retorno},
        {"ReprogramaSMP", "reprogramacaoModeloIntegracao", modelo, retorno},
        {"InserePreSMP", "preSMP", dc("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"),
         dc("ApisulLog.Negocio.Integracao.Modelo.Retorno")},
    };
    for (const Case& c : cases) {
        const soap::MethodEntry* method = r.invocations.methodInfo(iface, c.operation);
        ASSERT_NE(method, nullptr) << c.operation;
        EXPECT_EQ(method->returnName,
                  QStringLiteral("[ReturnName=\"%1Result\"]").arg(QLatin1String(c.operation)));
        EXPECT_EQ(method->options, 5) << c.operation;
        ASSERT_EQ(method->params.size(), c.parameter ? 2u : 1u) << c.operation;
        if (c.parameter) {
            const soap::ParamEntry& p = method->params.front();
            EXPECT_EQ(p.internalName, QLatin1String(c.parameter));
            QString text = QStringLiteral("[Namespace=\"%1\"").arg(c.parameterNs);
            if (p.internalName == QLatin1String("listPontoSMP"))
                text += QStringLiteral(", ArrayItemName=\"SMPPontoModeloIntegracao\"");
            EXPECT_EQ(p.namespaceText, text + u']') << c.operation;
            EXPECT_EQ(p.options, 4) << c.operation;
        }
        const soap::ParamEntry& result = method->params.back();
        EXPECT_EQ(result.internalName, QLatin1String(c.operation) + "Result");
        EXPECT_EQ(result.namespaceText, QStringLiteral("[Namespace=\"%1\"]").arg(c.resultNs));
        EXPECT_EQ(result.options, 4);
    }
    EXPECT_EQ(r.invocations.paramInfo(iface, "InserePontoSMP", "idSMP"), nullptr);
    EXPECT_EQ(r.invocations.paramInfo(iface, "InsereSMP", "token"), nullptr);
}

TEST(PartnerRegistration, FreightPaymentCardRecordsItsUnqualifiedElements) {
    ContractRegistries r(WS_PamCard.contract());
    const soap::InterfaceInfo& iface = pamcard::WSTransacional::info();
    const soap::MethodEntry* execute = r.invocations.methodInfo(iface, "execute");
    ASSERT_NE(execute, nullptr);
    EXPECT_EQ(execute->returnName, "[ReturnName=\"return\"]");
    EXPECT_EQ(execute->options, 9);
    const soap::ParamEntry* arg0 = r.invocations.paramInfo(iface, "execute", "arg0");
    ASSERT_NE(arg0, nullptr);
    EXPECT_EQ(arg0->namespaceText, "");
    EXPECT_EQ(arg0->options, 8);
    const soap::ParamEntry* result = r.invocations.paramInfo(iface, "execute", "return");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->namespaceText, "[ArrayItemName=\"fields\"]");
    EXPECT_EQ(result->options, 8);
    const soap::ClassInfo* request = r.types.findClass(kPamCardNs, "requestTO");
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->members[0].flags, 9) << "context";
    EXPECT_EQ(request->members[1].flags, 15) << "fields";
    const soap::PropNameEntry* fields = r.types.externalPropName(*request, "fields");
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->externalName, "[ArrayItemName=\"fields\"]");
    const soap::ClassInfo* field = r.types.findClass(kPamCardNs, "fieldTO");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->members[0].flags, 9);
    EXPECT_EQ(field->members[1].flags, 9);
}

TEST(PartnerRegistration, VehicleTrackingTypesKeepThePartnersForms) {
    ContractRegistries r(WSIntegracaoRavex.contract());
    // Of each record pair the member-holding class is found; of the two ReturnDataset classes the
    // one registered first.
    struct Lookup {
        const char* xmlName;
        const char* cls;
    } lookups[] = {{"Retorno", "Retorno2"},
                   {"StatusVeiculo", "StatusVeiculo2"},
                   {"sgrCancelaProgramacaoResult", "sgrCancelaProgramacaoResult2"},
                   {"sgrRetornaReservasClienteResult", "sgrRetornaReservasClienteResult2"},
                   {"ReturnDataset", "ReturnDataset"},
                   {"Viagem", "Viagem"}};
    for (const Lookup& l : lookups) {
        const soap::ClassInfo* cls = r.types.findClass(kSiviraNs, l.xmlName);
        ASSERT_NE(cls, nullptr) << l.xmlName;
        EXPECT_STREQ(cls->name, l.cls);
    }
    const soap::ClassEntry* second = r.types.classEntry(ravex::ReturnDataset2().classInfo());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name, "ReturnDataset2");
    EXPECT_EQ(second->xmlName(), "ReturnDataset");
    // Required members carry no optional bit; the dataset schema refers to the global element.
    ravex::Viagem viagem;
    const soap::ClassInfo& v = viagem.classInfo();
    struct Flag {
        const char* member;
        int flags;
        bool required;
    } flags[] = {{"Identificador", 1, false},      {"EstimativaInicio", 0, true},
                 {"IdCliente", 4, true},           {"Entregas", 1, false},
                 {"PossuiOrdemEspecial", 0, true}, {"InicioPreFrio", 4, true}};
    for (const Flag& f : flags) {
        int i = 0;
        while (i < v.memberCount && v.members[i].name != std::string_view(f.member))
            ++i;
        ASSERT_LT(i, v.memberCount) << f.member;
        EXPECT_EQ(v.members[i].flags, f.flags) << f.member;
        EXPECT_EQ(v.members[i].required, f.required) << f.member;
    }
    EXPECT_EQ(ravex::ReturnDataset().classInfo().members[0].flags, 128);
    // Six list members name their items; the lists of deliveries, invoices and items do not.
    struct Item {
        const soap::ClassInfo& cls;
        const char* member;
        const char* text;
    } items[] = {
        {ravex::sgrRetornaReservasCliente().classInfo(), "Table", "[ArrayItemName=\"Table1\"]"},
        {ravex::programacao().classInfo(), "destinatarios",
         "[ArrayItemName=\"DestinatarioProgramacao\"]"},
        {ravex::ViagemPlanejada().classInfo(), "Entregas", "[ArrayItemName=\"EntregaPlanejada\"]"},
        {ravex::RoteiroViagem().classInfo(), "Coordenadas",
         "[ArrayItemName=\"CoordenadaRoteiro\"]"},
        {ravex::Anomalia().classInfo(), "ItensDevolvidos", "[ArrayItemName=\"ItemAnomalia\"]"},
        {ravex::RetornoDevolucao().classInfo(), "ItensDevolvidos",
         "[ArrayItemName=\"ItemDevolucao\"]"},
        {ravex::Viagem().classInfo(), "Entregas", nullptr},
        {ravex::Entrega().classInfo(), "NotasFiscais", nullptr},
        {ravex::NotaFiscal().classInfo(), "Itens", nullptr},
    };
    for (const Item& item : items) {
        const soap::PropNameEntry* prop = r.types.externalPropName(item.cls, item.member);
        ASSERT_EQ(prop != nullptr, item.text != nullptr) << item.cls.name << "." << item.member;
        if (prop) {
            EXPECT_EQ(prop->externalName, QLatin1String(item.text));
        }
    }
}

TEST(PartnerRegistration, TripMonitoringPairsAndArraysLookUpByNamespace) {
    ContractRegistries r(ApisulLog.contract());
    struct Lookup {
        const char* ns;
        const char* xmlName;
        const char* cls;
    } lookups[] = {
        {"ApisulLog.Integracao.Modelo", "SMPModeloIntegracao", "SMPModeloIntegracao2"},
        {"ApisulLog.Integracao.Modelo", "BaseModeloIntegracao", "BaseModeloIntegracao2"},
        {"ApisulLog.Integracao.Modelo.Chamada", "BuscaSMPModeloIntegracao",
         "BuscaSMPModeloIntegracao2"},
        {"ApisulLog.Modelo.Filtro.SMPPlanoViagem", "FiltroBuscaSMPPlanoViagem",
         "FiltroBuscaSMPPlanoViagem2"},
        {"ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP", "PreSMPModeloIntegracao",
         "PreSMPModeloIntegracao2"},
        {"ApisulLog.Modelo.Retorno", "RetornoModelo", "RetornoModelo2"},
        {"ApisulLog.Negocio.Integracao.Modelo.Retorno", "RetornoInserePreSMP",
         "RetornoInserePreSMP2"},
    };
    for (const Lookup& l : lookups) {
        const soap::ClassInfo* cls = r.types.findClass(dc(l.ns), l.xmlName);
        ASSERT_NE(cls, nullptr) << l.xmlName;
        EXPECT_STREQ(cls->name, l.cls);
    }
    EXPECT_EQ(r.types.findClass(dc("ApisulLog.Integracao.Modelo"), "RetornoModelo"), nullptr);
    // A derived class registers the item names of its own list members only.
    const soap::ClassInfo& mensagem = apisul::RetornoMensagemModelo2().classInfo();
    EXPECT_EQ(r.types.externalPropName(mensagem, "MensagensErro")->cls,
              &apisul::RetornoModelo2().classInfo());
    EXPECT_EQ(r.types.externalPropName(mensagem, "MensagensAviso")->cls, &mensagem);
}

// The data server units register their record class before its array.
TEST(PartnerRegistration, DataServerUnitsRegisterTheRecordThenItsArray) {
    struct Case {
        const ContractUnit& unit;
        const char* record;
        const char* array;
    } cases[] = {{WS_CEP, "CepStruct", "CepStructArray"}, {WS_MDE, "NFeStruct", "NFeStructArray"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit.name());
        const soap::ContractInfo& contract = c.unit.contract();
        ASSERT_EQ(contract.typeCount, 2);
        EXPECT_EQ(contract.types[0].step, soap::TypeRegistration::Class);
        EXPECT_STREQ(contract.types[0].name, c.record);
        EXPECT_EQ(contract.types[1].step, soap::TypeRegistration::Array);
        EXPECT_STREQ(contract.types[1].name, c.array);
    }
}

TEST(PartnerRegistration, UnitsRegisterOnceBehindTheirGuardCounters) {
    setTestPartnerHosts();
    for (ContractUnit* unit :
         {&WS_CEP, &WSIntegracaoRavex, &WSIntegracaoSafeTrace, &InvoiceCareServices1, &WS_MDE,
          &U_RoterizacaoVisilogWS, &ApisulLog, &WS_PamCard, &U_AverbacaoSeguroATM}) {
        unit->initialize();
        const int classes = soap::RemClassRegistry().classCount();
        const int infos = soap::RemClassRegistry().infoCount();
        const int interfaces = soap::InvRegistry().interfaceCount();
        unit->initialize();
        EXPECT_EQ(soap::RemClassRegistry().classCount(), classes) << unit->name();
        EXPECT_EQ(soap::RemClassRegistry().infoCount(), infos) << unit->name();
        EXPECT_EQ(soap::InvRegistry().interfaceCount(), interfaces) << unit->name();
        EXPECT_EQ(unit->guardCounter(), -2);
        unit->finalize();
        unit->finalize();
        EXPECT_EQ(unit->guardCounter(), 0) << unit->name();
    }
    RegisterSMPContract();
    EXPECT_EQ(ApisulLog.guardCounter(), -1);
    ApisulLog.finalize();
    RegisterSiviraFullContract();
    EXPECT_NE(soap::InvRegistry().interfaceEntry(ravex::SiviraFullWebServiceHttpPost::info()),
              nullptr);
    WSIntegracaoRavex.finalize();
}

}  // namespace
