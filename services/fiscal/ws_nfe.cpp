// The NF-e contract unit.
#include "services/fiscal/ws_nfe.h"

namespace fiscal {

services::ContractUnit WSNFe("WSNFe", nfe::contractInfo);

void RegisterNFeContract() {
    WSNFe.initialize();
}

}  // namespace fiscal
