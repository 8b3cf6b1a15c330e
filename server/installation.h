// The ZELNA server on the embedded engine: installations that carry the schemas of the plant and
// the server packages. Whoever opens an installation (shell, host, tests) registers the packages
// through these, so that every session reaches the same routines.
#pragma once

#include <memory>
#include <string>

namespace ora {
class Installation;
}

namespace server {

// Registers every routine of the server packages on the installation.
void registerRoutines(ora::Installation& installation);

// A new data directory with the schemas' tables, sequences and seed rows, and the packages.
std::shared_ptr<ora::Installation> createInstallation(const std::string& directory);
// Readies an installation that was opened (or created) for the server: registers the packages
// and, where it may be written, adds the schemas' indexes that one made by an earlier build lacks
// (addMissingIndexes); a read-only one does without them.
void prepareOpened(const std::shared_ptr<ora::Installation>& installation);
// An existing data directory, so readied.
std::shared_ptr<ora::Installation> openInstallation(const std::string& directory);
// An installation in memory with the schemas and the packages (for tests).
std::shared_ptr<ora::Installation> inMemoryInstallation();

}  // namespace server
