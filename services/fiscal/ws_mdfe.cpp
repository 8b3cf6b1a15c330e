// The MDF-e contract unit.
#include "services/fiscal/ws_mdfe.h"

namespace fiscal {

services::ContractUnit WSMDFe("WSMDFe", mdfe::contractInfo);

void RegisterMDFeContract() {
    WSMDFe.initialize();
}

}  // namespace fiscal
