// Unit WSNFe: the NF-e service contract (interface INFe), registered once per load.
#pragma once

#include "services/contract_unit.h"
#include "services/fiscal/nfe_contract.h"

namespace fiscal {

extern services::ContractUnit WSNFe;

// The unit's initialization: INFe with its operation records, then RegisterNFeTypes; only the
// first run since load registers anything.
void RegisterNFeContract();
// Registers the contract's types in their three steps in the run time's type registry.
void RegisterNFeTypes();

}  // namespace fiscal
