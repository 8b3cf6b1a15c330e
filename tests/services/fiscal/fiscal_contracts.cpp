// Registries, namespaces and the parameter types of the fiscal contract tests.
#include "tests/services/fiscal/fiscal_contracts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/soap/namespaces.h"

// Every contract goes into the same two member registries. One Registries value can then serve a
// Client or a request writer that needs the types of several contracts, as the tests do when they
// list the cargo contract before a fiscal one.
Registries::Registries(std::initializer_list<const soap::ContractInfo*> contracts) {
    for (const soap::ContractInfo* contract : contracts)
        soap::registerContract(*contract, invocations, types);
}

// The name is taken as Latin-1 and mapped by soap::namespaceUri. Expected namespaces in the tests
// therefore come from that lookup rather than from URIs written out here.
QString dc(const char* name) {
    return soap::namespaceUri(QString::fromLatin1(name));
}

// A function-local static array is built on the first call, and the returned span points into it
// for the rest of the program. Its order fixes the indices that SampleCase::contract uses: 0 is
// NF-e and 1 is MDF-e.
std::span<const FiscalInterface> fiscalInterfaces() {
    static const FiscalInterface interfaces[] = {
        {fiscal::nfe::INFe::info(), fiscal::nfe::contractInfo()},
        {fiscal::mdfe::IMDFe::info(), fiscal::mdfe::contractInfo()},
    };
    return interfaces;
}

namespace {

// A null item marks a record or enumeration type, and a set item is the element name of each list
// item. Entries beginning with "@" are roles that dc maps like any other name.
const ParameterType kNFeTypes[] = {
    {"Protocolos4", "Dominio.ObjetosDeValor.WebService.Carga", nullptr},
    {"Pedido2", "Dominio.ObjetosDeValor.WebService.Carga", nullptr},
    {"NotaFiscal3", "Dominio.ObjetosDeValor.WebService.Carga", nullptr},
    {"Averbacao2", "Dominio.ObjetosDeValor.Embarcador.Carga", nullptr},
    {"Canhoto2", "Dominio.ObjetosDeValor.Embarcador.NFe", nullptr},
    {"TokenNF2", "Dominio.ObjetosDeValor.Embarcador.NFe", nullptr},
    {"ValePedagio2", "Dominio.ObjetosDeValor.MDFe", nullptr},
    {"ArrayOfNotaFiscal", "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal"},
    {"ArrayOfTokenNF", "Dominio.ObjetosDeValor.Embarcador.NFe", "TokenNF"},
    {"ArrayOfNotaFiscalChave", "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscalChave"},
    {"ArrayOfstring", "@arrays", "string"},
    {"StreamBody", "@message", nullptr},
};

// parameterType picks this table only when it is given the object returned by ICTe::info().
const ParameterType kCTeTypes[] = {
    {"Protocolos2", "Dominio.ObjetosDeValor.WebService.Carga", nullptr},
    {"CTe3", "Dominio.ObjetosDeValor.Embarcador.CTe", nullptr},
    {"ArrayOfCTe2", "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe"},
    {"ArrayOfstring", "@arrays", "string"},
    {"TipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr},
    {"StreamBody", "@message", nullptr},
    {"ArrayOfTokenCte", "Dominio.ObjetosDeValor.Embarcador.CTe", "TokenCte"},
    {"CamposCCe2", "Dominio.ObjetosDeValor.WebService.CTe", nullptr},
    {"CCe2", "Dominio.ObjetosDeValor.WebService.CTe", nullptr},
    {"RetornoIntegracaoPagamento2", "Dominio.ObjetosDeValor.Embarcador.Escrituracao", nullptr},
    {"DadosDoMercante2", "Dominio.ObjetosDeValor.WebService.CTe", nullptr},
    {"RequestAnulacaoGerencial2", "Dominio.ObjetosDeValor.WebService.CTe", nullptr},
    {"DadosAverbacao2", "Dominio.ObjetosDeValor.Embarcador.CTe", nullptr},
    {"DadosCTes2", "Dominio.ObjetosDeValor.WebService.CTe", nullptr},
};

// The MDF-e table is also where parameterType looks for any interface that is neither the NF-e one
// nor the CT-e one.
const ParameterType kMDFeTypes[] = {
    {"TipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr},
    {"StatusMDFe", "Dominio.Enumeradores", nullptr},
    {"MDFeManual2", "Dominio.ObjetosDeValor.WebService.MDFe", nullptr},
    {"MDFeAquaviario2", "Dominio.ObjetosDeValor.WebService.MDFe", nullptr},
    {"StreamBody", "@message", nullptr},
};

}  // namespace

const ParameterType& parameterType(const soap::InterfaceInfo& iface, const char* type) {
    // The table is chosen by the address of the InterfaceInfo, not by its name, so only the
    // objects returned by each info() select the NF-e or CT-e table.
    std::span<const ParameterType> types =
        &iface == &fiscal::nfe::INFe::info()   ? std::span<const ParameterType>(kNFeTypes)
        : &iface == &fiscal::cte::ICTe::info() ? std::span<const ParameterType>(kCTeTypes)
                                               : std::span<const ParameterType>(kMDFeTypes);
    // This is a linear search by strcmp, and the first match wins. A repeated type name in one
    // table would hide its later entries.
    for (const ParameterType& t : types) {
        if (std::strcmp(t.type, type) == 0)
            return t;
    }
    // The failure is non-fatal, so the test goes on and reports any further mismatches.
    ADD_FAILURE() << iface.name << " takes no parameter of type " << type;
    // The static fallback outlives the call, so the returned reference stays valid. Its null item
    // sends an Array parameter down checkParameter's byte-list branch.
    static const ParameterType none = {"", "", nullptr};
    return none;
}

const char* parameterTypeName(const soap::ParamDesc& param) {
    // The record descriptor is tried first, then the array, then the enumeration. A string, int,
    // decimal or date parameter has none of these and gives null.
    return param.record        ? param.record->name
           : param.array       ? param.array->name
           : param.enumeration ? param.enumeration->name
                               : nullptr;
}

const soap::ClassInfo& classNamed(std::span<const soap::ClassInfo> classes, const char* name) {
    for (const soap::ClassInfo& cls : classes) {
        if (std::strcmp(cls.name, name) == 0)
            return cls;
    }
    // The failure is recorded without aborting, and the first class is returned so that the caller
    // still gets a reference to work with.
    ADD_FAILURE() << "no class " << name;
    return classes.front();
}
