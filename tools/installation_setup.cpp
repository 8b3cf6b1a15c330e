// The shell's installation set-up. No server package is registered yet.
#include "tools/installation_setup.h"

namespace shell {

void prepareInstallation(ora::Installation&) {}

}  // namespace shell
