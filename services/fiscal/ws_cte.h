// Unit WSCTe: the CT-e service contract (interface ICTe), registered once per load.
#pragma once

#include "services/contract_unit.h"
#include "services/fiscal/cte_contract.h"

namespace fiscal {

// Its initialization registers ICTe with its operation records, then RegisterCTeTypes; only the
// first run since load registers anything.
extern services::ContractUnit WSCTe;

// Registers the contract's types in their four steps in the run time's type registry.
void RegisterCTeTypes();

}  // namespace fiscal
