// Registration of the cargo contract into the run time's registries.
#include "services/cargo/ws_cargas.h"

namespace cargo {
namespace {

int guardCounter = 0;

}  // namespace

void initializeWSCargas() {
    if (guardCounter-- != 0)
        return;
    soap::registerInterfaces(contractInfo(), soap::InvRegistry());
    RegisterCargoTypes();
}

void RegisterCargoTypes() {
    soap::registerTypes(contractInfo(), soap::RemClassRegistry());
}

void finalizeWSCargas() {
    ++guardCounter;
}

int wsCargasGuardCounter() {
    return guardCounter;
}

}  // namespace cargo
