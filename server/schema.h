// The ZELNA server's tables, indexes, checks, sequences and seed rows, as Oracle DDL scripts run in
// order on a fresh installation.
#pragma once

#include <string_view>

namespace ora {
class Session;
}

namespace server {

extern const char* const kSchemaCompany;
extern const char* const kSchemaPlaces;
extern const char* const kSchemaPurchases;
extern const char* const kSchemaBulletin;

// Runs a script of statements ending with ";", read by the engine's script reader. Stops at the
// first failure, which propagates.
void runScript(ora::Session& session, std::string_view script);

// Creates every table, index and sequence of the schemas and the seed rows, in one transaction.
void createSchemas(ora::Session& session);

// Creates the indexes of the schemas that an installation made by an earlier build lacks, on the
// tables of the schemas it holds, and then gathers the planner's statistics; returns how many it
// made. Unique indexes are not added: the rows there may hold their keys twice. An index that
// cannot be made now (on a table that a shell's script made under the schemas' name without its
// columns, or while another writer keeps the installation past the lock timeout) is left out:
// the installation does without it, as a read-only one does, until it opens again.
int addMissingIndexes(ora::Session& session);

}  // namespace server
