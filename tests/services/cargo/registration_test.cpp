// Registration of the cargo contract: counts, lookups by namespace and XML name, the order
// constraints, operation records, and once-only registration behind the guard counter.
#include <gtest/gtest.h>

#include "platform/soap/attribute_text.h"
#include "platform/soap/namespaces.h"
#include "services/cargo/ws_cargas.h"
#include "tests/services/cargo/contract_checks.h"

namespace {

struct FreshRegistries {
    soap::TInvokableClassRegistry invocations;
    soap::TRemotableTypeRegistry types;
    FreshRegistries() { soap::registerContract(cargo::contractInfo(), invocations, types); }
};

QString dc(const char* name) {
    return soap::namespaceUri(QString::fromLatin1(name));
}

TEST(CargoRegistration, CountsOnAFreshRegistry) {
    FreshRegistries r;
    EXPECT_EQ(registrationCounts(r.invocations, r.types), kCargoRegistration);
}

TEST(CargoRegistration, RegisteringTwiceChangesNothing) {
    FreshRegistries r;
    const RegistrationCounts once = registrationCounts(r.invocations, r.types);
    soap::registerContract(cargo::contractInfo(), r.invocations, r.types);
    EXPECT_EQ(registrationCounts(r.invocations, r.types), once);
}

// Every member-holding class comes before its element class and every list member's item name
// directly after its class.
TEST(CargoRegistration, OrderConstraintsHold) {
    expectRegistrationOrder(cargo::contractInfo());
}

TEST(CargoRegistration, LookupYieldsTheMemberHoldingClassOfTheNamespace) {
    FreshRegistries r;
    struct Case {
        const char* ns;
        const char* xmlName;
        const char* cls;
    } cases[] = {
        {"Dominio.ObjetosDeValor.WebService.Carga", "Pedido", "Pedido7"},
        {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Pedido", "Pedido6"},
        {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Pedido", "Pedido8"},
        {"Dominio.ObjetosDeValor.WebService.Rest.Dodovori", "Pedido", "Pedido5"},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal", "NotaFiscal5"},
        {"Dominio.ObjetosDeValor.WebService.Carga", "NotaFiscal", "NotaFiscal4"},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "NotaFiscal", "NotaFiscal6"},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida", "UnidadeMedida3"},
        {"Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo", "Veiculo4"},
        {"ZEV.WebService", "RetornoOfboolean", "RetornoOfboolean2"},
    };
    for (const Case& c : cases) {
        const soap::ClassInfo* cls = r.types.findClass(dc(c.ns), QLatin1String(c.xmlName));
        ASSERT_NE(cls, nullptr) << c.ns << " " << c.xmlName;
        EXPECT_STREQ(cls->name, c.cls);
    }
    EXPECT_EQ(r.types.findClass(dc("Dominio.ObjetosDeValor.WebService.Carga"), "Carga2"), nullptr);
}

TEST(CargoRegistration, ElementClassesCarryTheXmlNameOnlyWhereTheirNameDiffers) {
    FreshRegistries r;
    cargo::Pedido dodovori;
    cargo::Pedido2 resumo;
    const soap::ClassEntry* plain = r.types.classEntry(dodovori.classInfo());
    const soap::ClassEntry* numbered = r.types.classEntry(resumo.classInfo());
    EXPECT_EQ(plain->extName, QString());
    EXPECT_EQ(numbered->name, "Pedido2");
    EXPECT_EQ(numbered->extName, "Pedido");
    EXPECT_EQ(plain->uri, dc("Dominio.ObjetosDeValor.WebService.Rest.Dodovori"));
    EXPECT_EQ(numbered->uri, dc("Dominio.ObjetosDeValor.WebService.Carga.Resumo"));
}

TEST(CargoRegistration, ListMembersCarryTheItemNamesOfTheirLists) {
    FreshRegistries r;
    cargo::Veiculo4 veiculo;
    cargo::Produto3 produto;
    cargo::Cliente2 cliente;
    cargo::Veiculo2 element;
    struct Case {
        const soap::ClassInfo& cls;
        const char* member;
        const char* text;
    } cases[] = {
        {veiculo.classInfo(), "Motoristas", "[ArrayItemName=\"Motorista\"]"},
        {element.classInfo(), "Reboques", "[ArrayItemName=\"Veiculo\"]"},
        {produto.classInfo(), "Filiais", "[ArrayItemName=\"Filiais\"]"},
        {cliente.classInfo(), "Cidades", "[ArrayItemName=\"anyType\"]"},
    };
    for (const Case& c : cases) {
        const soap::PropNameEntry* entry = r.types.externalPropName(c.cls, QLatin1String(c.member));
        ASSERT_NE(entry, nullptr) << c.member;
        EXPECT_EQ(entry->externalName, QLatin1String(c.text));
    }
}

TEST(CargoRegistration, OperationRecordsFollowTheParameterKinds) {
    FreshRegistries r;
    const soap::InterfaceInfo& iface = cargo::ICargas::info();
    const soap::InterfaceEntry* entry = r.invocations.interfaceEntry(iface);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->ns, "http://tempuri.org/");
    EXPECT_EQ(entry->encoding, "utf-8");
    EXPECT_EQ(entry->soapAction, "http://tempuri.org/ICargas/%operationName%");
    EXPECT_EQ(entry->invokeOptions, soap::ioDocument);
    const soap::MethodEntry* buscar = r.invocations.methodInfo(iface, "buscarcarga");
    ASSERT_NE(buscar, nullptr);
    EXPECT_EQ(buscar->returnName, "[ReturnName=\"BuscarCargaResult\"]");
    EXPECT_EQ(buscar->options, 5);

    struct Case {
        const char* method;
        const char* param;
        bool registered;
        const char* text;
        int options;
    } cases[] = {
        {"BuscarCargasPorTransportador", "BuscarCargasPorTransportadorResult", true,
         "[Namespace=\"http://schemas.datacontract.org/2004/07/ZEV.WebService\"]", 4},
        {"CriarFaixaTemperatura", "faixaInicial", false, "", 0},
        {"AtualizarFaixaTemperatura", "faixaInicial", true, "", 4},
        {"BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", true, "", 4},
        {"InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada", false, "", 0},
        {"InformarSeparacaoMercadoria", "protocolo", false, "", 0},
        {"EncerrarCarga", "ObservacaoEncerramento", true, "", 4},
        {"AverbarCarga", "forma", true,
         "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.Enumeradores\"]", 0},
        {"BuscarDocumentacao", "protocolo", true,
         "[Namespace=\"http://schemas.datacontract.org/2004/07/"
         "Dominio.ObjetosDeValor.Embarcador.Documentos\"]",
         4},
        {"AgruparCargas", "ProtocoloCargas", true,
         "[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", "
         "ArrayItemName=\"int\"]",
         4},
        {"VincularCargas", "protocolos", true,
         "[Namespace=\"http://schemas.datacontract.org/2004/07/"
         "Dominio.ObjetosDeValor.WebService.Carga\", ArrayItemName=\"Protocolos\"]",
         4},
    };
    for (const Case& c : cases) {
        const soap::ParamEntry* p = r.invocations.paramInfo(iface, c.method, c.param);
        ASSERT_EQ(p != nullptr, c.registered) << c.method << "." << c.param;
        if (!p)
            continue;
        EXPECT_EQ(p->namespaceText, QLatin1String(c.text)) << c.method << "." << c.param;
        EXPECT_EQ(p->options, c.options) << c.method << "." << c.param;
    }
    const soap::MethodEntry* none = r.invocations.methodInfo(iface, "BuscarCargasPorTransportador");
    EXPECT_EQ(none->params.size(), 1u);
}

// The unit's last step, on the run time's registry, which holds no other contract's types here.
TEST(CargoRegistration, RegisterCargoTypesRegistersEveryTypeAndNoInterface) {
    const int interfaces = soap::InvRegistry().interfaceCount();
    cargo::RegisterCargoTypes();
    expectEveryTypeRegistered(cargo::contractInfo(), soap::RemClassRegistry());
    EXPECT_EQ(soap::RemClassRegistry().classCount(), kCargoRegistration.classes);
    EXPECT_EQ(soap::RemClassRegistry().infoCount(), kCargoRegistration.infos);
    EXPECT_EQ(soap::RemClassRegistry().propNameCount(), kCargoRegistration.propNames);
    EXPECT_EQ(soap::InvRegistry().interfaceCount(), interfaces);
}

TEST(CargoRegistration, TheUnitRegistersOnceBehindItsGuardCounter) {
    cargo::initializeWSCargas();
    const RegistrationCounts once =
        registrationCounts(soap::InvRegistry(), soap::RemClassRegistry());
    cargo::initializeWSCargas();
    EXPECT_EQ(registrationCounts(soap::InvRegistry(), soap::RemClassRegistry()), once);
    EXPECT_GE(once.classes, kCargoRegistration.classes);
    cargo::finalizeWSCargas();
    cargo::finalizeWSCargas();
    EXPECT_EQ(cargo::wsCargasGuardCounter(), 0);
}

}  // namespace
