// Registration of the cargo contract into the run time's registries.
#include "services/cargo/ws_cargas.h"

namespace cargo {
namespace {

int guardCounter = 0;

}  // namespace

void initializeWSCargas() {
    if (guardCounter-- != 0)
        return;
    soap::registerContract(contractInfo(), soap::InvRegistry(), soap::RemClassRegistry());
}

void finalizeWSCargas() {
    ++guardCounter;
}

int wsCargasGuardCounter() {
    return guardCounter;
}

}  // namespace cargo
