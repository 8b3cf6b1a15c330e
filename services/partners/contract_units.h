// The contract units of the partner services and of the enterprise system's data server. Each
// unit's initialization registers its contract in the run time's registries, only on its first
// run since load; its finalization only gives the guard counter back and unregisters nothing.
#pragma once

#include "platform/soap/contract.h"
#include "services/partners/unit_guard.h"

namespace partners {

class ContractUnit {
  public:
    constexpr ContractUnit(const char* name, const soap::ContractInfo& (*contract)())
        : name_(name), contract_(contract) {}

    void initialize();
    void finalize() { guard_.leave(); }
    const char* name() const { return name_; }
    const soap::ContractInfo& contract() const { return contract_(); }
    int guardCounter() const { return guard_.counter(); }

  private:
    const char* name_;
    const soap::ContractInfo& (*contract_)();
    UnitGuard guard_;
};

extern ContractUnit WS_CEP;                  // postal codes (data server): ISDMCep
extern ContractUnit WSIntegracaoRavex;       // vehicle tracking: its SOAP, HTTP GET and POST ports
extern ContractUnit WSIntegracaoSafeTrace;   // meat traceability: LeitorCarnesWS
extern ContractUnit InvoiceCareServices1;    // NF-e data: InvoiceCareServicesSoap
extern ContractUnit WS_MDE;                  // received NF-e (data server): ISDM
extern ContractUnit U_RoterizacaoVisilogWS;  // route planning: VisiLog_Rotas_PRO_WSSoap
extern ContractUnit ApisulLog;               // trip risk monitoring: ISMP
extern ContractUnit WS_PamCard;              // freight payment card: WSTransacional
extern ContractUnit U_AverbacaoSeguroATM;    // cargo insurance endorsement: ATMWebSvrPortType

// The initializations of ApisulLog and WSIntegracaoRavex under the names of their registrations.
void RegisterSMPContract();
void RegisterSiviraFullContract();

}  // namespace partners
