// The contract units of the partner services and of the enterprise system's data server. Each
// unit's initialization registers its contract in the run time's registries, only on its first
// run since load; its finalization only gives the guard counter back and unregisters nothing.
#pragma once

#include "services/contract_unit.h"

namespace partners {

using services::ContractUnit;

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
