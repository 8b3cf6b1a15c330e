// Creation and opening of ZELNA installations with their schemas and server packages.
#include "server/installation.h"

#include "platform/oracle/server.h"
#include "server/packages.h"
#include "server/schema.h"

namespace server {
namespace {

// Routines are registered before the session opens, and the schemas are created through that
// session. The same installation is returned for the callers to hand on.
std::shared_ptr<ora::Installation> withSchemas(std::shared_ptr<ora::Installation> installation) {
    registerRoutines(*installation);
    ora::Session session(installation);
    createSchemas(session);
    return installation;
}

}  // namespace

// Registers all four packages, every time an installation is made or opened.
void registerRoutines(ora::Installation& installation) {
    registerPkgZelna(installation);
    registerPkgErro(installation);
    registerPkgInconsistenciaContabil(installation);
    registerPkgBoletimAbate(installation);
}

std::shared_ptr<ora::Installation> createInstallation(const std::string& directory) {
    return withSchemas(ora::Installation::create(directory));
}

// Routines are registered even on a read-only installation. Only the index creation, which writes,
// is skipped there.
void prepareOpened(const std::shared_ptr<ora::Installation>& installation) {
    registerRoutines(*installation);
    if (installation->readOnly())
        return;
    ora::Session session(installation);
    addMissingIndexes(session);
}

// Opens the directory, then readies it as prepareOpened does, before any caller gets it.
std::shared_ptr<ora::Installation> openInstallation(const std::string& directory) {
    auto installation = ora::Installation::open(directory);
    prepareOpened(installation);
    return installation;
}

// Built like a created installation, with schemas and packages, but with no data directory.
std::shared_ptr<ora::Installation> inMemoryInstallation() {
    return withSchemas(ora::Installation::inMemory());
}

}  // namespace server
