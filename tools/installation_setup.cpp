// The shell's installation set-up: the ZELNA server packages.
#include "tools/installation_setup.h"

#include "server/installation.h"

namespace shell {

void prepareInstallation(ora::Installation& installation) {
    server::registerRoutines(installation);
}

}  // namespace shell
