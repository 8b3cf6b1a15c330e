// Unit WSMDFe: the MDF-e service contract (interface IMDFe), registered once per load.
#pragma once

#include "services/contract_unit.h"
#include "services/fiscal/mdfe_contract.h"

namespace fiscal {

extern services::ContractUnit WSMDFe;

// The unit's initialization: IMDFe with its operation records, then the contract's types; only
// the first run since load registers anything.
void RegisterMDFeContract();

}  // namespace fiscal
