// Registration of the CT-e contract: the counts of the interface and of each type step, the
// order of the steps, lookups by namespace and XML name (the cargo contract's classes for the
// types the CT-e contract shares with it), item names, and once-only registration.
#include <gtest/gtest.h>

#include "platform/soap/namespaces.h"
#include "services/cargo/ws_cargas.h"
#include "services/fiscal/ws_cte.h"
#include "services/fiscal/ws_mdfe.h"
#include "services/fiscal/ws_nfe.h"
#include "tests/services/cargo/contract_checks.h"
#include "tests/services/fiscal/fiscal_contracts.h"

namespace {

using namespace fiscal::cte;

// The CT-e contract's registration: one interface with its operations and parameters, and
// 402 type registrations in four steps.
constexpr RegistrationCounts kCTeRegistration{1, 42, 110, 238, 111, 53};

// Sums only the type-side tables: classes, infos and item names. The difference around one
// registerTypeStep call is therefore that step's number of registrations, and the interface's
// operations and parameters never enter it.
int registrations(const soap::TRemotableTypeRegistry& types) {
    return types.classCount() + types.infoCount() + types.propNameCount();
}

// Compares addresses, not names, against the cargo contract's class table. A CT-e class that
// merely shares a namespace and XML name with a cargo class gives false, and a null pointer
// matches no element and also gives false.
bool isCargoClass(const soap::ClassInfo* cls) {
    for (const soap::ClassInfo& c : cargo::classInfos()) {
        if (&c == cls)
            return true;
    }
    return false;
}

TEST(CTeRegistration, TheInterfaceAndEachTypeStepMakeTheirCounts) {
    soap::TInvokableClassRegistry invocations;
    soap::TRemotableTypeRegistry types;
    const soap::ContractInfo& contract = contractInfo();
    // The interface is registered before any type step, so the counts taken after the four steps
    // also hold its 1 interface, 42 operations and 110 parameters.
    soap::registerInterfaces(contract, invocations);

    // Expected growth of each step. 108 + 109 + 127 + 58 = 402, which equals the 238 classes, 111
    // infos and 53 item names in kCTeRegistration.
    const int steps[] = {108, 109, 127, 58};
    // ASSERT rather than EXPECT, because the four-entry table and the loop bound below only
    // describe a contract with exactly four type steps.
    ASSERT_EQ(contract.typeStepCount, 4);
    for (int step = 0; step < 4; ++step) {
        // Taken before each step because the registry accumulates across steps, and only the
        // difference belongs to the current one.
        const int before = registrations(types);
        soap::registerTypeStep(contract, step, types);
        EXPECT_EQ(registrations(types) - before, steps[step]) << "step " << step + 1;
    }
    const RegistrationCounts once = registrationCounts(invocations, types);
    // After the interface and all four steps, every count must equal the whole contract's
    // registration.
    EXPECT_EQ(once, kCTeRegistration);
    // The 111 infos split into 49 lists and 62 enumerations.
    EXPECT_EQ(types.arrayCount(), 49);
    EXPECT_EQ(types.enumerationCount(), 62);

    // Registering the whole contract again on the same registries must add nothing, so a second
    // registration is skipped rather than counted twice.
    soap::registerContract(contract, invocations, types);
    EXPECT_EQ(registrationCounts(invocations, types), once) << "registered twice";
}

TEST(CTeRegistration, AfterTheCargoContractEveryClassOfItsOwnIsStillRegistered) {
    Registries r{&cargo::contractInfo(), &contractInfo()};
    // Each count is the plain sum of the two contracts. Registering the CT-e contract after the
    // cargo contract therefore drops none of its own classes, infos or item names, even those
    // whose namespace and XML name the cargo contract already holds.
    EXPECT_EQ(r.types.classCount(), kCargoRegistration.classes + kCTeRegistration.classes);
    EXPECT_EQ(r.types.infoCount(), kCargoRegistration.infos + kCTeRegistration.infos);
    EXPECT_EQ(r.types.propNameCount(), kCargoRegistration.propNames + kCTeRegistration.propNames);
}

// The first and last registration of each step, as the steps list them.
TEST(CTeRegistration, StepsBeginAndEndWhereTheirListsDo) {
    const soap::ContractInfo& contract = contractInfo();
    struct Case {
        const char* first;
        const char* last;
    } cases[] = {
        {"ArrayOfCTeAnterior", "Faturas"},  // FaturasCTe2's item name ends step 1
        {"FaturasCTe", "Observacao3"},
        {"Observacao", "ContaContabil"},
        {"Viagem", "Componente"},
    };
    for (int step = 0; step < 4; ++step) {
        // typeStepEnds holds each step's exclusive end index. Step 1 starts at 0, and step n
        // starts where step n-1 ended.
        const int begin = step ? contract.typeStepEnds[step - 1] : 0;
        const int end = contract.typeStepEnds[step];
        EXPECT_STREQ(contract.types[begin].name, cases[step].first) << "step " << step + 1;
        // end - 1 is the step's last registration. For step 1 this is the entry just before
        // typeStepEnds[0].
        EXPECT_STREQ(contract.types[end - 1].name, cases[step].last) << "step " << step + 1;
    }
    // Step 1's last entry, "Faturas", is an item-name registration, not a class of that name.
    EXPECT_EQ(contract.types[contract.typeStepEnds[0] - 1].step, soap::TypeRegistration::PropName);
}

// Each member-holding class before its element class and each item name right after its class;
// in 91 of the 119 record pairs the element class comes right after its member-holding class.
TEST(CTeRegistration, OrderConstraintsHold) {
    const soap::ContractInfo& contract = contractInfo();
    // The shared check enforces the ordering rules; the loop below only counts how often an
    // element class directly follows its member-holding class.
    expectRegistrationOrder(contract);
    // lastClass is the most recent class registration. Item-name registrations, which sit right
    // after their class, leave it unchanged, while any list or enumeration in between clears it.
    const soap::ClassInfo* lastClass = nullptr;
    int pairs = 0, adjacentPairs = 0;
    for (int i = 0; i < contract.typeCount; ++i) {
        const soap::TypeRegistration& t = contract.types[i];
        if (t.step == soap::TypeRegistration::Class) {
            // A class with a parent is an element class, and each one forms one record pair.
            pairs += t.cls->parent != nullptr;
            // Counts as adjacent only when the parent is the class registered just before it,
            // ignoring item names. For example, Class A, PropName, then A's element class counts;
            // Class A, Array, then A's element class does not.
            adjacentPairs += t.cls->parent && t.cls->parent == lastClass;
            // Every class, element class or not, becomes the candidate parent for the next class
            // registration.
            lastClass = t.cls;
        } else if (t.step != soap::TypeRegistration::PropName) {
            lastClass = nullptr;
        }
    }
    // 119 pairs means the 238 classes are 119 member-holding classes and 119 element classes.
    EXPECT_EQ(pairs, 119);
    EXPECT_EQ(adjacentPairs, 91);
}

// On the CT-e contract alone every record type's lookup yields its member-holding class; once the
// cargo contract registered first, the 83 record types the two share yield the cargo contract's
// class and the 36 of the CT-e contract's own its class.
TEST(CTeRegistration, LookupsYieldTheMemberHoldingClassOfTheContractThatRegisteredFirst) {
    soap::TInvokableClassRegistry invocations;
    // Three type registries: the CT-e contract alone, the cargo contract alone, and both with
    // cargo first. The invocation registry is shared because only type lookups are compared.
    soap::TRemotableTypeRegistry alone, cargoAlone;
    soap::registerContract(contractInfo(), invocations, alone);
    soap::registerContract(cargo::contractInfo(), invocations, cargoAlone);
    Registries both{&cargo::contractInfo(), &contractInfo()};
    int shared = 0, own = 0;
    const soap::ContractInfo& contract = contractInfo();
    for (int i = 0; i < contract.typeCount; ++i) {
        const soap::TypeRegistration& t = contract.types[i];
        // Only member-holding classes are checked. The step test comes first, so t.cls is read
        // only for class registrations, and element classes are skipped by their parent.
        if (t.step != soap::TypeRegistration::Class || t.cls->parent)
            continue;
        const soap::ClassEntry* entry = alone.classEntry(*t.cls);
        ASSERT_NE(entry, nullptr) << t.name;
        // Looking the entry's namespace and XML name back up on the CT-e-only registry must return
        // this member-holding class, not its element class.
        EXPECT_EQ(alone.findClass(entry->uri, entry->xmlName()), t.cls) << t.name;
        const soap::ClassInfo* found = both.types.findClass(entry->uri, entry->xmlName());
        // Whether a name is shared is decided by the cargo-only registry, so the split does not
        // depend on what the combined registry returns.
        if (cargoAlone.findClass(entry->uri, entry->xmlName())) {
            EXPECT_TRUE(isCargoClass(found)) << t.name;
            ++shared;
        } else {
            EXPECT_EQ(found, t.cls) << t.name;
            ++own;
        }
    }
    // 83 shared plus 36 own make the 119 member-holding classes. The 36 are the records the types
    // test lists as the contract's own.
    EXPECT_EQ(shared, 83);
    EXPECT_EQ(own, 36);
}

TEST(CTeRegistration, OneXmlNameInTwoNamespacesHasTwoPairsOfClasses) {
    Registries r{&cargo::contractInfo(), &contractInfo()};
    CTe3 embarcador;
    CTe2 webServiceElement;
    CTeComplementar3 own;
    CTeComplementar2 cargoElement;
    UnidadeMedida3 unidade;
    // Each case pairs a class with its expected namespace, registered class name and XML name.
    // CTe3 and CTe2 share the XML name "CTe" under two namespaces, as CTeComplementar3 and
    // CTeComplementar2 share "CTeComplementar".
    struct Case {
        const soap::ClassInfo& cls;
        const char* ns;
        const char* name;
        const char* extName;
    } cases[] = {
        {embarcador.classInfo(), "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe3", "CTe"},
        {webServiceElement.classInfo(), "Dominio.ObjetosDeValor.WebService.CTe", "CTe2", "CTe"},
        {own.classInfo(), "Dominio.ObjetosDeValor.WebService.CTe", "CTeComplementar3",
         "CTeComplementar"},
        {cargoElement.classInfo(), "Dominio.ObjetosDeValor.Embarcador.CTe", "CTeComplementar2",
         "CTeComplementar"},
        {unidade.classInfo(), "Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida3",
         "UnidadeMedida"},
    };
    for (const Case& c : cases) {
        const soap::ClassEntry* entry = r.types.classEntry(c.cls);
        ASSERT_NE(entry, nullptr) << c.name;
        // dc maps a namespace name to the URI form the registry stores.
        EXPECT_EQ(entry->uri, dc(c.ns)) << c.name;
        // name is the registered class name, and extName is the XML name used on the wire.
        EXPECT_EQ(entry->name, QLatin1String(c.name));
        EXPECT_EQ(entry->extName, QLatin1String(c.extName)) << c.name;
    }
    CTe element;
    // The CTe element class carries no XML name of its own, so its entry's extName is empty.
    EXPECT_EQ(r.types.classEntry(element.classInfo())->extName, QString());
    // A lookup by namespace and XML name returns the member-holding CTeComplementar3. The cargo
    // contract's CTeComplementar2 sits under the Embarcador namespace and is not found here.
    EXPECT_EQ(r.types.findClass(dc("Dominio.ObjetosDeValor.WebService.CTe"), "CTeComplementar"),
              &own.classInfo());
}

TEST(CTeRegistration, NumberedListsAndEnumerationsCarryTheirXmlNames) {
    Registries r{&cargo::contractInfo(), &contractInfo()};
    const soap::ContractInfo& contract = contractInfo();
    // An empty extName means the type's XML name is its own name. A numbered name such as
    // ArrayOfCTe2 carries the unnumbered XML name under a different namespace from ArrayOfCTe.
    struct Case {
        const char* name;
        const char* ns;
        const char* extName;
    } cases[] = {
        {"ArrayOfCTe", "Dominio.ObjetosDeValor.WebService.CTe", ""},
        {"ArrayOfCTe2", "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfCTe"},
        {"ArrayOfMotorista", "Dominio.ObjetosDeValor.Embarcador.Carga", ""},
        {"ArrayOfMotorista2", "Dominio.ObjetosDeValor", "ArrayOfMotorista"},
        {"ArrayOfObservacao2", "Dominio.ObjetosDeValor.CTe", "ArrayOfObservacao"},
        {"UnidadeMedida2", "Dominio.Enumeradores", "UnidadeMedida"},
        {"StreamBody", "@message", ""},
        {"ArrayOfstring", "@arrays", ""},
        {"ArrayOfPedido", "Dominio.ObjetosDeValor.WebService.Ocorrencia", ""},
        {"TipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""},
        {"IntegradoraAverbacao", "Dominio.Enumeradores", ""},
        {"SeguradoraAverbacao", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", ""},
    };
    for (const Case& c : cases) {
        const soap::InfoEntry* entry = nullptr;
        // Stops at the first registration whose list or enumeration has the case's name; a list
        // match is tried before an enumeration match.
        for (int i = 0; i < contract.typeCount && !entry; ++i) {
            const soap::TypeRegistration& t = contract.types[i];
            if (t.array && QLatin1String(t.array->name) == QLatin1String(c.name))
                entry = r.types.infoEntry(*t.array);
            else if (t.enumeration && QLatin1String(t.enumeration->name) == QLatin1String(c.name))
                entry = r.types.infoEntry(*t.enumeration);
        }
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->uri, dc(c.ns)) << c.name;
        EXPECT_EQ(entry->extName, QLatin1String(c.extName)) << c.name;
    }
    // Pins the "@message" shorthand used in the cases to the full serialization-message namespace
    // URI.
    EXPECT_EQ(dc("@message"), "http://schemas.microsoft.com/2003/10/Serialization/Message");
}

TEST(CTeRegistration, ListMembersCarryTheItemNamesOfTheirLists) {
    Registries r{&cargo::contractInfo(), &contractInfo()};
    CTe3 embarcador;
    CTe4 webService;
    PaginacaoOfint2 page;
    TipoOperacao2 operacao;
    RetornoOfArrayOfSituacaoCTepIzbOyUQ2 situacoes;
    Motorista4 motorista;
    DadosCTes2 dados;
    Veiculo veiculoElement;
    struct Case {
        const soap::ClassInfo& cls;
        const char* member;
        const char* item;
    } cases[] = {
        {embarcador.classInfo(), "NFEs", "NFe"},
        {embarcador.classInfo(), "ObservacoesFisco", "Observacao"},
        {webService.classInfo(), "ProtocolosDePedidos", "int"},
        {webService.classInfo(), "DocumentosAnterior", "CTeAnterior"},
        {page.classInfo(), "Itens", "int"},
        {operacao.classInfo(), "CNPJsDestinatariosNaoAutorizados", "string"},
        {situacoes.classInfo(), "Objeto", "SituacaoCTe"},
        {motorista.classInfo(), "ListaDadosBancarios", "DadosBancarios"},
        {dados.classInfo(), "ListaCte", "CTe"},
        {veiculoElement.classInfo(), "Reboques", "Veiculo"},
    };
    for (const Case& c : cases) {
        // A list member's item name is stored as an external property name on the member-holding
        // class, keyed by the member's name.
        const soap::PropNameEntry* entry = r.types.externalPropName(c.cls, QLatin1String(c.member));
        ASSERT_NE(entry, nullptr) << c.cls.name << "." << c.member;
        // For example, CTe3's NFEs member yields [ArrayItemName="NFe"]. Items of simple types such
        // as int and string use the same form.
        EXPECT_EQ(entry->externalName, QStringLiteral("[ArrayItemName=\"%1\"]").arg(c.item));
    }
}

// The fiscal units in the module's load order after the cargo unit: a type the CT-e contract shares
// with the cargo contract is found as the cargo contract's class in the run time's registry.
TEST(CTeRegistration, TheUnitRegistersOnceInTheLoadOrderBehindItsGuardCounter) {
    // Initializes the cargo unit and then the NF-e, CT-e and MDF-e units in the module's load
    // order, all against the run time's global registries.
    cargo::initializeWSCargas();
    fiscal::WSNFe.initialize();
    fiscal::WSCTe.initialize();
    fiscal::WSMDFe.initialize();
    const RegistrationCounts once =
        registrationCounts(soap::InvRegistry(), soap::RemClassRegistry());
    // A second initialize must leave every global count as it was.
    fiscal::WSCTe.initialize();
    EXPECT_EQ(registrationCounts(soap::InvRegistry(), soap::RemClassRegistry()), once);
    // With the NF-e contract's 174 classes and the MDF-e contract's 94.
    EXPECT_GE(once.classes, kCargoRegistration.classes + 174 + kCTeRegistration.classes + 94);

    const soap::ClassInfo* cte =
        soap::RemClassRegistry().findClass(dc("Dominio.ObjetosDeValor.Embarcador.CTe"), "CTe");
    // With the cargo unit initialized first, the shared name resolves to the cargo contract's CTe3
    // class.
    EXPECT_EQ(cte, &cargo::CTe3().classInfo());
    EXPECT_EQ(soap::RemClassRegistry().findClass(dc("ZEV.WebService"), "RetornoOfboolean"),
              &cargo::RetornoOfboolean2().classInfo());
    // CCe has no cargo counterpart under this namespace, so the lookup finds the CT-e contract's
    // own CCe2.
    EXPECT_EQ(
        soap::RemClassRegistry().findClass(dc("Dominio.ObjetosDeValor.WebService.CTe"), "CCe"),
        &CCe2().classInfo());

    // Two finalize calls balance the two initialize calls, bringing the guard counter back to
    // zero.
    fiscal::WSCTe.finalize();
    fiscal::WSCTe.finalize();
    EXPECT_EQ(fiscal::WSCTe.guardCounter(), 0);
    // The remaining units are finalized in the reverse of their initialize order.
    fiscal::WSMDFe.finalize();
    fiscal::WSNFe.finalize();
    cargo::finalizeWSCargas();
}

}  // namespace
