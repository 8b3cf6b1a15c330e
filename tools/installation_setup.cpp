// The shell's installation set-up: the ZELNA server packages and the schemas' missing indexes.
#include "tools/installation_setup.h"

#include "server/installation.h"

namespace shell {

void prepareInstallation(const std::shared_ptr<ora::Installation>& installation) {
    server::prepareOpened(installation);
}

}  // namespace shell
