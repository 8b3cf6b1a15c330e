// Runs the DDL scripts of the schemas in their dependency order.
#include "server/schema.h"

#include <sstream>

#include "platform/base/scope_exit.h"
#include "platform/oracle/script_reader.h"
#include "platform/oracle/server.h"

namespace server {

void runScript(ora::Session& session, std::string_view script) {
    std::istringstream in{std::string(script)};
    ora::ScriptReader reader(in);
    while (auto unit = reader.next()) {
        if (unit->block)
            session.executeBlock([&reader](std::string& text) { return reader.readBlock(text); });
        else
            session.execute(unit->text);
    }
}

void createSchemas(ora::Session& session) {
    session.beginTransaction();
    const ScopeFailure rollback([&session] { session.rollback(); });
    for (const char* script : {kSchemaCompany, kSchemaPlaces, kSchemaPurchases, kSchemaBulletin})
        runScript(session, script);
    session.commit();
}

}  // namespace server
