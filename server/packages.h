// Registration of each server package's routines on an installation.
#pragma once

namespace ora {
class Installation;
}

namespace server {

void registerPkgZelna(ora::Installation& installation);
void registerPkgErro(ora::Installation& installation);
void registerPkgInconsistenciaContabil(ora::Installation& installation);
void registerPkgBoletimAbate(ora::Installation& installation);

}  // namespace server
