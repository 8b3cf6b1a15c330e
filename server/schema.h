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

}  // namespace server
