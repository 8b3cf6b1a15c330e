// The NF-e contract unit.
#include "services/fiscal/ws_nfe.h"

namespace fiscal {

services::ContractUnit WSNFe("WSNFe", nfe::contractInfo, RegisterNFeTypes);

void RegisterNFeContract() {
    WSNFe.initialize();
}

void RegisterNFeTypes() {
    soap::registerTypes(nfe::contractInfo(), soap::RemClassRegistry());
}

}  // namespace fiscal
