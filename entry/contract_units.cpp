// The module's contract units in their load order: when the library loads, each registers its
// SOAP contract in the run time's registries (the field mapping unit builds its lists), after the
// partners' hosts are taken from the installation settings; when it unloads, the units finalize
// in the reverse order, and then the registries, which outlive the library, release what the
// contracts registered.
#include <QString>

#include "platform/soap/contract.h"
#include "platform/soap/namespaces.h"
#include "services/cargo/ws_cargas.h"
#include "services/fiscal/ws_cte.h"
#include "services/fiscal/ws_mdfe.h"
#include "services/fiscal/ws_nfe.h"
#include "services/partners/contract_units.h"
#include "services/partners/u_de_dados_para_json.h"
#include "session/installation_settings.h"

namespace {

struct Unit {
    void (*initialize)();
    void (*finalize)();
    const soap::ContractInfo& (*contract)();  // null for a unit without a contract
};

template <services::ContractUnit& unit>
constexpr Unit contractUnit() {
    return {[] { unit.initialize(); }, [] { unit.finalize(); },
            []() -> const soap::ContractInfo& { return unit.contract(); }};
}

const Unit kUnits[] = {
    contractUnit<partners::WS_CEP>(),
    contractUnit<partners::WSIntegracaoRavex>(),
    contractUnit<partners::WSIntegracaoSafeTrace>(),
    contractUnit<partners::InvoiceCareServices1>(),
    {cargo::initializeWSCargas, cargo::finalizeWSCargas, cargo::contractInfo},
    contractUnit<fiscal::WSNFe>(),
    contractUnit<fiscal::WSCTe>(),
    contractUnit<fiscal::WSMDFe>(),
    contractUnit<partners::WS_MDE>(),
    contractUnit<partners::U_RoterizacaoVisilogWS>(),
    contractUnit<partners::ApisulLog>(),
    contractUnit<partners::WS_PamCard>(),
    {partners::initializeUDeDadosParaJSON, partners::finalizeUDeDadosParaJSON, nullptr},
    contractUnit<partners::U_AverbacaoSeguroATM>(),
};

// A settings file that cannot be read leaves the hosts unset here; the data module reports the
// file's fault when it is created.
void readPartnerHosts() {
    try {
        for (const auto& [partner, host] : InstallationSettings::read().partnerHosts) {
            QString uri = QString::fromStdString(host);
            while (uri.endsWith(u'/'))
                uri.chop(1);
            soap::namespaceSettings().partnerHosts.insert(QString::fromStdString(partner).toLower(),
                                                          uri);
        }
    } catch (const std::exception&) {
    }
}

struct ContractUnits {
    ContractUnits() {
        readPartnerHosts();
        for (const Unit& unit : kUnits)
            unit.initialize();
    }
    ~ContractUnits() {
        for (auto it = std::rbegin(kUnits); it != std::rend(kUnits); ++it)
            it->finalize();
        for (const Unit& unit : kUnits)
            if (unit.contract)
                soap::releaseContract(unit.contract(), soap::InvRegistry(),
                                      soap::RemClassRegistry());
    }
};

const ContractUnits contractUnits;

}  // namespace
