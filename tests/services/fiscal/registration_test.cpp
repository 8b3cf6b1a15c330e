// Registration of the NF-e and MDF-e contracts after the cargo contract: the counts of each
// contract and of each registration step read back from the registries, the interfaces, the
// names the classes and types are registered under, the item names of list members, lookups of
// shared types, and once-only registration behind the units' guard counters.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/soap/namespaces.h"
#include "services/cargo/ws_cargas.h"
#include "tests/services/cargo/contract_checks.h"
#include "tests/services/fiscal/fiscal_contracts.h"

namespace {

struct Counts {
    int classes, arrays, enumerations, propNames;
    int total() const { return classes + arrays + enumerations + propNames; }
};

Counts countsOf(const soap::TRemotableTypeRegistry& types) {
    const int infos = types.infoCount();
    const int arrays = types.arrayCount();
    EXPECT_EQ(types.enumerationCount(), infos - arrays);
    return {types.classCount(), arrays, types.enumerationCount(), types.propNameCount()};
}

Counts operator-(const Counts& a, const Counts& b) {
    return {a.classes - b.classes, a.arrays - b.arrays, a.enumerations - b.enumerations,
            a.propNames - b.propNames};
}

TEST(FiscalRegistration, EachContractAndEachStepRegistersItsCounts) {
    struct Case {
        const FiscalInterface& contract;
        int methods, params;
        std::vector<int> steps;
        Counts types;
    } cases[] = {
        {fiscalInterfaces()[0], 34, 82, {107, 106, 73}, {174, 30, 50, 32}},
        {fiscalInterfaces()[1], 11, 28, {164}, {94, 17, 32, 21}},
    };
    // In the load order: the cargo contract first, then each fiscal contract.
    Registries r({&cargo::contractInfo()});
    for (const Case& c : cases) {
        const char* name = c.contract.iface.name;
        const int interfaces = r.invocations.interfaceCount();
        const int methods = r.invocations.methodInfoCount();
        const int params = r.invocations.paramInfoCount();
        soap::registerInterfaces(c.contract.contract, r.invocations);
        EXPECT_EQ(r.invocations.interfaceCount() - interfaces, 1) << name;
        EXPECT_EQ(r.invocations.methodInfoCount() - methods, c.methods) << name;
        EXPECT_EQ(r.invocations.paramInfoCount() - params, c.params) << name;

        ASSERT_EQ(c.contract.contract.typeStepCount, int(c.steps.size())) << name;
        const Counts before = countsOf(r.types);
        for (int step = 0; step < c.contract.contract.typeStepCount; ++step) {
            const Counts start = countsOf(r.types);
            soap::registerTypeStep(c.contract.contract, step, r.types);
            EXPECT_EQ((countsOf(r.types) - start).total(), c.steps[step])
                << name << " step " << step + 1;
        }
        const Counts added = countsOf(r.types) - before;
        EXPECT_EQ(added.classes, c.types.classes) << name;
        EXPECT_EQ(added.arrays, c.types.arrays) << name;
        EXPECT_EQ(added.enumerations, c.types.enumerations) << name;
        EXPECT_EQ(added.propNames, c.types.propNames) << name;

        const Counts all = countsOf(r.types);
        soap::registerContract(c.contract.contract, r.invocations, r.types);
        EXPECT_EQ((countsOf(r.types) - all).total(), 0) << name << " registered twice";
        EXPECT_EQ(r.invocations.paramInfoCount() - params, c.params) << name << " registered twice";
    }
}

TEST(FiscalRegistration, InterfacesHaveTheirNamespaceEncodingActionStyleAndIdentifier) {
    struct Case {
        const FiscalInterface& contract;
        const char* action;
        const char* guid;
    } cases[] = {
        {fiscalInterfaces()[0], "http://tempuri.org/INFe/%operationName%",
         "{962A44B6-80C1-3A54-84D7-09A893F36BCC}"},
        {fiscalInterfaces()[1], "http://tempuri.org/IMDFe/%operationName%",
         "{5C66A51F-2581-396D-29FE-2EF0CA825275}"},
    };
    for (const Case& c : cases) {
        Registries r({&c.contract.contract});
        const soap::InterfaceEntry* entry = r.invocations.interfaceEntry(c.contract.iface);
        ASSERT_NE(entry, nullptr) << c.contract.iface.name;
        EXPECT_EQ(entry->ns, kTempuri);
        EXPECT_EQ(entry->encoding, "utf-8");
        EXPECT_EQ(entry->soapAction, QLatin1String(c.action));
        EXPECT_EQ(entry->invokeOptions, soap::ioDocument);
        EXPECT_EQ(entry->doc, QString());
        EXPECT_EQ(entry->extName, QString());
        EXPECT_STREQ(c.contract.iface.guid, c.guid);
    }
}

// Numbered classes carry the XML name as external name; element classes named after the XML name
// carry none.
TEST(FiscalRegistration, ClassesAndListsAreRegisteredUnderTheirNamesAndXmlNames) {
    struct Case {
        const FiscalInterface& contract;
        std::span<const soap::ClassInfo> classes;
        const char* cls;
        const char* ns;
        const char* extName;
    } cases[] = {
        {fiscalInterfaces()[0], fiscal::nfe::classInfos(), "Empresa3",
         "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa"},
        {fiscalInterfaces()[0], fiscal::nfe::classInfos(), "Empresa",
         "Dominio.ObjetosDeValor.Embarcador.Pessoas", ""},
        {fiscalInterfaces()[0], fiscal::nfe::classInfos(), "Empresa4", "Dominio.ObjetosDeValor",
         "Empresa"},
        {fiscalInterfaces()[0], fiscal::nfe::classInfos(), "Empresa2", "Dominio.ObjetosDeValor",
         "Empresa"},
        {fiscalInterfaces()[0], fiscal::nfe::classInfos(), "NotaFiscal3",
         "Dominio.ObjetosDeValor.WebService.Carga", "NotaFiscal"},
        {fiscalInterfaces()[0], fiscal::nfe::classInfos(), "NotaFiscal",
         "Dominio.ObjetosDeValor.WebService.Carga", ""},
        {fiscalInterfaces()[0], fiscal::nfe::classInfos(), "NotaFiscal4",
         "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal"},
        {fiscalInterfaces()[0], fiscal::nfe::classInfos(), "NotaFiscal2",
         "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal"},
        {fiscalInterfaces()[0], fiscal::nfe::classInfos(), "Protocolos4",
         "Dominio.ObjetosDeValor.WebService.Carga", "Protocolos"},
        {fiscalInterfaces()[0], fiscal::nfe::classInfos(), "PaginacaoOfNotaFiscal6G1AQy_Sx2",
         "ZEV.WebService", "PaginacaoOfNotaFiscal6G1AQy_Sx"},
        {fiscalInterfaces()[0], fiscal::nfe::classInfos(), "ValePedagio",
         "Dominio.ObjetosDeValor.MDFe", ""},
        {fiscalInterfaces()[1], fiscal::mdfe::classInfos(), "Empresa3", "Dominio.ObjetosDeValor",
         "Empresa"},
        {fiscalInterfaces()[1], fiscal::mdfe::classInfos(), "Empresa", "Dominio.ObjetosDeValor",
         ""},
        {fiscalInterfaces()[1], fiscal::mdfe::classInfos(), "Empresa4",
         "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa"},
        {fiscalInterfaces()[1], fiscal::mdfe::classInfos(), "Empresa2",
         "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa"},
        {fiscalInterfaces()[1], fiscal::mdfe::classInfos(), "RetornoOfStatusMDFeCgwIm_SdB2",
         "ZEV.WebService", "RetornoOfStatusMDFeCgwIm_SdB"},
        {fiscalInterfaces()[1], fiscal::mdfe::classInfos(), "CIOT", "Dominio.ObjetosDeValor.MDFe",
         ""},
    };
    for (const Case& c : cases) {
        Registries r({&c.contract.contract});
        const soap::ClassEntry* entry = r.types.classEntry(classNamed(c.classes, c.cls));
        ASSERT_NE(entry, nullptr) << c.cls;
        EXPECT_EQ(entry->name, QLatin1String(c.cls));
        EXPECT_EQ(entry->uri, dc(c.ns)) << c.cls;
        EXPECT_EQ(entry->extName, QLatin1String(c.extName)) << c.cls;
        EXPECT_FALSE(entry->isScalar);
        EXPECT_EQ(entry->multiRef, soap::ocDefault);
    }

    // Lists and enumerations bear their XML names; only the second ArrayOfNotaFiscal has another.
    struct Info {
        const soap::ContractInfo& contract;
        const char* name;
        const char* ns;
        const char* extName;
    } infos[] = {
        {fiscal::nfe::contractInfo(), "ArrayOfNotaFiscal", "Dominio.ObjetosDeValor.Embarcador.NFe",
         ""},
        {fiscal::nfe::contractInfo(), "ArrayOfNotaFiscal2",
         "Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfNotaFiscal"},
        {fiscal::nfe::contractInfo(), "StreamBody", "@message", ""},
        {fiscal::nfe::contractInfo(), "ArrayOfstring", "@arrays", ""},
        {fiscal::nfe::contractInfo(), "TipoCompraValePedagio", "Dominio.Enumeradores", ""},
        {fiscal::nfe::contractInfo(), "UnidadeMedida", "Dominio.Enumeradores", ""},
        {fiscal::mdfe::contractInfo(), "ArrayOfTerminalPorto",
         "Dominio.ObjetosDeValor.Embarcador.Carga", ""},
        {fiscal::mdfe::contractInfo(), "ArrayOfint", "@arrays", ""},
        {fiscal::mdfe::contractInfo(), "TipoDocumentoRetorno",
         "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""},
        {fiscal::mdfe::contractInfo(), "TipoModalMDFe",
         "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""},
    };
    for (const Info& c : infos) {
        Registries r({&c.contract});
        const soap::InfoEntry* entry = nullptr;
        for (int i = 0; i < c.contract.typeCount; ++i) {
            const soap::TypeRegistration& t = c.contract.types[i];
            if (t.array && std::strcmp(t.array->name, c.name) == 0)
                entry = r.types.infoEntry(*t.array);
            if (t.enumeration && std::strcmp(t.enumeration->name, c.name) == 0)
                entry = r.types.infoEntry(*t.enumeration);
        }
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->name, QLatin1String(c.name));
        EXPECT_EQ(entry->uri, dc(c.ns)) << c.name;
        EXPECT_EQ(entry->extName, QLatin1String(c.extName)) << c.name;
    }
}

TEST(FiscalRegistration, EveryListMemberHasTheItemNameOfItsList) {
    struct ItemName {
        const char* cls;
        const char* member;
        const char* item;
    };
    const std::vector<ItemName> nfe = {
        {"PaginacaoOfProtocolosVQbIXuKl2", "Itens", "Protocolos"},
        {"PaginacaoOfNotaFiscal6G1AQy_Sx2", "Itens", "NotaFiscal"},
        {"PaginacaoOfCanhoto6G1AQy_Sx2", "Itens", "Canhoto"},
        {"PaginacaoOfCanhotoAvulso6G1AQy_Sx2", "Itens", "CanhotoAvulso"},
        {"PaginacaoOfDadosNotaFiscalgj5B5PAD2", "Itens", "DadosNotaFiscal"},
        {"GrupoPessoa2", "ModelosVeiculares", "ModeloVeicular"},
        {"GrupoPessoa2", "TiposOperacaoes", "TipoOperacao"},
        {"FreteValor2", "ComponentesAdicionais", "ComponenteAdicional"},
        {"NotaFiscal3", "Produtos", "Produto"},
        {"Produto2", "Filiais", "Filiais"},
        {"Produto2", "Organizacao", "Organizacao"},
        {"Produto2", "ProdutoDivisoesCapacidade", "ProdutoDivisaoCapacidade"},
        {"Produto2", "ProdutoLotes", "Lote"},
        {"Veiculo2", "Anexos", "Anexo"},
        {"Veiculo2", "Equipamentos", "Equipamento"},
        {"Veiculo2", "Motoristas", "Motorista"},
        {"Veiculo2", "Reboques", "Veiculo"},
        {"Motorista2", "ListaContatos", "MotoristaContato"},
        {"Motorista2", "ListaDadosBancarios", "DadosBancarios"},
        {"NotaFiscal4", "Containeres", "Container"},
        {"NotaFiscal4", "Produtos", "Produto"},
        {"NotaFiscal4", "Volumes", "Volume"},
        {"TipoOperacao2", "CNPJsDaOperacao", "string"},
        {"TipoOperacao2", "CNPJsDestinatariosNaoAutorizados", "string"},
        {"TipoCargaEmbarcador2", "CNPJsDoTipoCargaNoEmbarcador", "string"},
        {"ModeloVeicular2", "DivisaoCapacidade", "DivisaoCapacidadeModeloVeicular"},
        {"Pedido2", "CNPJsDestinatariosNaoAutorizados", "string"},
        {"Pedido2", "NotasFiscais", "NotaFiscal"},
        {"Pedido2", "Produtos", "CargaPedidoProduto"},
        {"Pedido2", "ProdutosPedido", "Produto"},
        {"Pedido2", "Transbordo", "Transbordo"},
        {"Viagem2", "Schedules", "Schedule"},
    };
    const std::vector<ItemName> mdfe = {
        {"PaginacaoOfMDFeUBGeyIFJ2", "Itens", "MDFe"},
        {"MDFe2", "ChavesDeCTe", "string"},
        {"MDFe2", "ProtocolosDeCTe", "int"},
        {"Viagem2", "Schedules", "Schedule"},
        {"MDFeAquaviario2", "TerminaisDestino", "TerminalPorto"},
        {"MDFeAquaviario2", "TerminaisOrigem", "TerminalPorto"},
        {"Motorista2", "ListaContatos", "MotoristaContato"},
        {"Motorista2", "ListaDadosBancarios", "DadosBancarios"},
        {"MDFeManual2", "ListaCIOT", "CIOT"},
        {"MDFeManual2", "ListaValePedagio", "ValePedagio"},
        {"MDFeManual2", "Motoristas", "Motorista"},
        {"MDFeManual2", "ProtocolosDasCargas", "int"},
        {"Veiculo2", "Anexos", "Anexo"},
        {"Veiculo2", "Equipamentos", "Equipamento"},
        {"Veiculo2", "Motoristas", "Motorista"},
        {"Veiculo2", "Reboques", "Veiculo"},
        {"ModeloVeicular2", "DivisaoCapacidade", "DivisaoCapacidadeModeloVeicular"},
        {"TipoOperacao2", "CNPJsDaOperacao", "string"},
        {"TipoOperacao2", "CNPJsDestinatariosNaoAutorizados", "string"},
        {"GrupoPessoa2", "ModelosVeiculares", "ModeloVeicular"},
        {"GrupoPessoa2", "TiposOperacaoes", "TipoOperacao"},
    };
    struct Case {
        const soap::ContractInfo& contract;
        std::span<const soap::ClassInfo> classes;
        const std::vector<ItemName>& items;
    } cases[] = {
        {fiscal::nfe::contractInfo(), fiscal::nfe::classInfos(), nfe},
        {fiscal::mdfe::contractInfo(), fiscal::mdfe::classInfos(), mdfe},
    };
    for (const Case& c : cases) {
        Registries r({&c.contract});
        EXPECT_EQ(r.types.propNameCount(), int(c.items.size()));
        for (const ItemName& item : c.items) {
            const soap::ClassInfo& cls = classNamed(c.classes, item.cls);
            const soap::PropNameEntry* entry = r.types.externalPropName(cls, item.member);
            ASSERT_NE(entry, nullptr) << item.cls << "." << item.member;
            EXPECT_EQ(entry->externalName,
                      QStringLiteral("[ArrayItemName=\"%1\"]").arg(QLatin1String(item.item)))
                << item.cls << "." << item.member;
            // The element class, derived from it, finds the item name too.
            for (const soap::ClassInfo& derived : c.classes) {
                if (derived.parent == &cls) {
                    EXPECT_EQ(r.types.externalPropName(derived, item.member), entry)
                        << derived.name;
                }
            }
        }
    }
}

TEST(FiscalRegistration, OrderConstraintsHold) {
    for (const FiscalInterface& f : fiscalInterfaces())
        expectRegistrationOrder(f.contract);
}

// After the units registered in their load order, a type that a fiscal contract carries from the
// cargo contract is found, by namespace and XML name, as the cargo contract's class; a type of
// the NF-e contract that the MDF-e contract carries as the NF-e contract's.
TEST(FiscalRegistration, SharedTypesLookUpAsTheClassOfTheContractThatRegisteredThemFirst) {
    cargo::initializeWSCargas();
    fiscal::RegisterNFeContract();
    fiscal::RegisterMDFeContract();
    struct Case {
        const char* ns;
        const char* xmlName;
        std::span<const soap::ClassInfo> classes;
        const char* cls;
    } cases[] = {
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa", cargo::classInfos(), "Pessoa2"},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa", cargo::classInfos(), "Empresa3"},
        {"Dominio.ObjetosDeValor", "Empresa", cargo::classInfos(), "Empresa4"},
        {"Dominio.ObjetosDeValor.WebService.Carga", "Protocolos", cargo::classInfos(),
         "Protocolos4"},
        {"Dominio.ObjetosDeValor.WebService.Carga", "NotaFiscal", cargo::classInfos(),
         "NotaFiscal4"},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal", cargo::classInfos(), "NotaFiscal5"},
        {"Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo", cargo::classInfos(), "Veiculo4"},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", "Canhoto", cargo::classInfos(), "Canhoto2"},
        {"ZEV.WebService", "RetornoOfboolean", cargo::classInfos(), "RetornoOfboolean2"},
        {"ZEV.WebService", "PaginacaoOfProtocolosVQbIXuKl", cargo::classInfos(),
         "PaginacaoOfProtocolosVQbIXuKl2"},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", "CanhotoAvulso", fiscal::nfe::classInfos(),
         "CanhotoAvulso2"},
        {"Dominio.ObjetosDeValor.MDFe", "ValePedagio", fiscal::nfe::classInfos(), "ValePedagio2"},
        {"Dominio.ObjetosDeValor.WebService.MDFe", "MDFe", fiscal::mdfe::classInfos(), "MDFe2"},
        {"Dominio.ObjetosDeValor.MDFe", "CIOT", fiscal::mdfe::classInfos(), "CIOT2"},
    };
    for (const Case& c : cases) {
        const soap::ClassInfo* found =
            soap::RemClassRegistry().findClass(dc(c.ns), QLatin1String(c.xmlName));
        EXPECT_EQ(found, &classNamed(c.classes, c.cls)) << c.ns << " " << c.xmlName;
    }
    // The cargo contract's ValePedagio is another type of another namespace.
    EXPECT_EQ(soap::RemClassRegistry().findClass(dc("Dominio.ObjetosDeValor.WebService.Carga"),
                                                 "ValePedagio"),
              &classNamed(cargo::classInfos(), "ValePedagio2"));
    cargo::finalizeWSCargas();
    fiscal::WSNFe.finalize();
    fiscal::WSMDFe.finalize();
}

// The named last steps of the NF-e and CT-e units register their contract's types on the run
// time's registry and no interface.
TEST(FiscalRegistration, TheNamedTypeStepsRegisterEveryTypeOfTheirContract) {
    struct Case {
        void (*registerTypes)();
        const soap::ContractInfo& contract;
    } cases[] = {
        {fiscal::RegisterNFeTypes, fiscal::nfe::contractInfo()},
        {fiscal::RegisterCTeTypes, fiscal::cte::contractInfo()},
    };
    for (const Case& c : cases) {
        const int interfaces = soap::InvRegistry().interfaceCount();
        c.registerTypes();
        expectEveryTypeRegistered(c.contract, soap::RemClassRegistry());
        EXPECT_EQ(soap::InvRegistry().interfaceCount(), interfaces);
    }
}

TEST(FiscalRegistration, TheUnitsRegisterOnceBehindTheirGuardCounters) {
    struct Case {
        services::ContractUnit& unit;
        void (*initialize)();
    } cases[] = {
        {fiscal::WSNFe, fiscal::RegisterNFeContract},
        {fiscal::WSMDFe, fiscal::RegisterMDFeContract},
    };
    for (const Case& c : cases) {
        c.initialize();
        const int classes = soap::RemClassRegistry().classCount();
        const int params = soap::InvRegistry().paramInfoCount();
        const int propNames = soap::RemClassRegistry().propNameCount();
        c.initialize();
        EXPECT_EQ(soap::RemClassRegistry().classCount(), classes) << c.unit.name();
        EXPECT_EQ(soap::InvRegistry().paramInfoCount(), params) << c.unit.name();
        EXPECT_EQ(soap::RemClassRegistry().propNameCount(), propNames) << c.unit.name();
        EXPECT_EQ(c.unit.guardCounter(), -2) << c.unit.name();
        c.unit.finalize();
        c.unit.finalize();
        EXPECT_EQ(c.unit.guardCounter(), 0) << c.unit.name();
    }
}

}  // namespace
