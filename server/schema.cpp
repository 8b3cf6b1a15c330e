// Runs the DDL scripts of the schemas in their dependency order.
#include "server/schema.h"

#include "platform/oracle/server.h"

namespace server {

void runScript(ora::Session& session, std::string_view script) {
    std::string statement;
    std::size_t start = 0;
    while (start < script.size()) {
        std::size_t end = script.find('\n', start);
        if (end == std::string_view::npos)
            end = script.size();
        std::string_view line = script.substr(start, end - start);
        start = end + 1;
        std::size_t last = line.find_last_not_of(" \t\r");
        if (last == std::string_view::npos)
            continue;
        if (line[last] == ';') {
            statement.append(line.substr(0, last));
            session.execute(statement);
            statement.clear();
        } else {
            statement.append(line).append("\n");
        }
    }
    if (statement.find_first_not_of(" \t\r\n") != std::string::npos)
        session.execute(statement);
}

void createSchemas(ora::Session& session) {
    session.beginTransaction();
    try {
        for (const char* script :
             {kSchemaCompany, kSchemaPlaces, kSchemaPurchases, kSchemaBulletin})
            runScript(session, script);
        session.commit();
    } catch (...) {
        session.rollback();
        throw;
    }
}

}  // namespace server
