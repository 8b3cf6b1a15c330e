// Foreign keys taken out of the definitions of the tables that reference a table about to be
// dropped (table_definitions.cpp writes the definitions again).
#include "platform/oracle/foreign_keys.h"

#include "platform/oracle/installation_impl.h"
#include "platform/oracle/server.h"
#include "platform/oracle/table_definitions.h"
#include "platform/oracle/text.h"

namespace ora {

namespace {

// The tables other than `table` whose foreign keys reference it, and their definitions.
std::vector<std::pair<std::string, std::string>> children(sqlite3* db, const std::string& table) {
    std::vector<std::pair<std::string, std::string>> found;
    if (!isTable(db, table))
        return found;
    for (std::string& child : referencingTables(db, table))
        if (upperAscii(child) != upperAscii(table))
            found.emplace_back(child, storedDefinition(db, child));
    return found;
}

// A table's definition without its foreign keys to `parent`, whose names `names` receives.
std::string withoutKeysTo(const std::string& definition, const std::string& parent,
                          std::vector<std::string>& names) {
    return withoutConstraints(
        definition,
        [&](const DefinitionElement& element) {
            std::string referenced;
            std::vector<std::string> columns;
            return element.references(referenced, columns) && sameName(referenced, parent);
        },
        names);
}

}  // namespace

std::vector<ReleasedKey> releaseReferences(sqlite3* db, const std::string& table, bool cascade) {
    const auto referencing = children(db, table);
    if (referencing.empty())
        return {};
    if (!cascade)
        throw Error(2449, "unique/primary keys in table referenced by foreign keys");
    std::vector<ReleasedKey> released;
    for (const auto& [child, definition] : referencing) {
        std::vector<std::string> names;
        redefine(db, child, withoutKeysTo(definition, table, names));
        for (std::string& name : names)
            released.push_back({child, std::move(name)});
    }
    return released;
}

}  // namespace ora
