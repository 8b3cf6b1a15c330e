// Unit WSCargas: the cargo contract's registration, once per load behind the unit's guard counter.
#pragma once

#include "services/cargo/cargo_contract.h"

namespace cargo {

// The unit's initialization: registers interface ICargas with its operation records, then
// RegisterCargoTypes; only the first run since load (guard counter 0) registers anything.
void initializeWSCargas();
// Registers every record class, list type, enumeration and list member item name of the
// contract in the run time's type registry.
void RegisterCargoTypes();
// The unit's finalization: only gives the guard counter back; nothing is unregistered.
void finalizeWSCargas();
int wsCargasGuardCounter();

}  // namespace cargo
