// The partner and data server contract units and their registrations.
#include "services/partners/contract_units.h"

#include "services/partners/cargo_insurance_contract.h"
#include "services/partners/data_server_cep_contract.h"
#include "services/partners/data_server_mde_contract.h"
#include "services/partners/freight_payment_card_contract.h"
#include "services/partners/invoice_data_contract.h"
#include "services/partners/meat_traceability_contract.h"
#include "services/partners/route_planning_contract.h"
#include "services/partners/trip_monitoring_contract.h"
#include "services/partners/vehicle_tracking_contract.h"

namespace partners {

ContractUnit WS_CEP("WS_CEP", cep::contractInfo);
ContractUnit WSIntegracaoRavex("WSIntegracaoRavex", ravex::contractInfo);
ContractUnit WSIntegracaoSafeTrace("WSIntegracaoSafeTrace", safetrace::contractInfo);
ContractUnit InvoiceCareServices1("InvoiceCareServices1", invoicecare::contractInfo);
ContractUnit WS_MDE("WS_MDE", mde::contractInfo);
ContractUnit U_RoterizacaoVisilogWS("U_RoterizacaoVisilogWS", visilog::contractInfo);
ContractUnit ApisulLog("ApisulLog", apisul::contractInfo);
ContractUnit WS_PamCard("WS_PamCard", pamcard::contractInfo);
ContractUnit U_AverbacaoSeguroATM("U_AverbacaoSeguroATM", atm::contractInfo);

void RegisterSMPContract() {
    ApisulLog.initialize();
}

void RegisterSiviraFullContract() {
    WSIntegracaoRavex.initialize();
}

}  // namespace partners
