// The CT-e contract unit.
#include "services/fiscal/ws_cte.h"

namespace fiscal {

services::ContractUnit WSCTe("WSCTe", cte::contractInfo, RegisterCTeTypes);

void RegisterCTeTypes() {
    soap::registerTypes(cte::contractInfo(), soap::RemClassRegistry());
}

}  // namespace fiscal
