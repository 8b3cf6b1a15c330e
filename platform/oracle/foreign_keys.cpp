// Foreign keys taken out of a table's definition: the definition the data file keeps is written
// again without them, which leaves the table's rows and pages as they are.
#include "platform/oracle/foreign_keys.h"

#include "platform/base/scope_exit.h"
#include "platform/oracle/installation_impl.h"
#include "platform/oracle/lexer.h"
#include "platform/oracle/sqlite_errors.h"
#include "platform/oracle/sqlite_handles.h"
#include "platform/oracle/text.h"
#include "platform/oracle/translator.h"

namespace ora {

namespace {

// The tables other than `table` whose foreign keys reference it, and their definitions.
std::vector<std::pair<std::string, std::string>> children(sqlite3* db, const std::string& table) {
    SqliteStatement stmt;
    sqlite3_prepare_v2(db,
                       "SELECT DISTINCT m.name, m.sql FROM sqlite_master m, "
                       "pragma_foreign_key_list(m.name) f WHERE m.type = 'table' AND f.\"table\" "
                       "= ?1 COLLATE NOCASE AND m.name <> ?1 COLLATE NOCASE AND EXISTS (SELECT 1 "
                       "FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE)",
                       -1, stmt.receive(), nullptr);
    sqlite3_bind_text(stmt.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::pair<std::string, std::string>> found;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        found.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)),
                           reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1)));
    if (rc != SQLITE_DONE)
        throw sqliteError(lastFailure(db), ErrorContext{});
    return found;
}

// Whether the element tokens[first..last) of a table's definition is a foreign key to `parent`
// ("CONSTRAINT "FK" FOREIGN KEY (...) REFERENCES "PARENT" ..."); `name` receives its name.
bool referencesParent(const std::vector<Token>& tokens, std::size_t first, std::size_t last,
                      const std::string& parent, std::string& name) {
    std::size_t i = first;
    if (i + 1 < last && tokens[i].is("CONSTRAINT")) {
        name = tokens[i + 1].text;
        i += 2;
    }
    if (i + 1 >= last || !tokens[i].is("FOREIGN") || !tokens[i + 1].is("KEY"))
        return false;
    for (; i + 1 < last; ++i)
        if (tokens[i].is("REFERENCES"))
            return upperAscii(tokens[i + 1].text) == upperAscii(parent);
    return false;
}

// A table's definition without its foreign keys to `parent`, whose names `names` receives.
std::string withoutKeysTo(const std::string& definition, const std::string& parent,
                          std::vector<std::string>& names) {
    const std::vector<Token> tokens = tokenize(definition, true);
    std::string out;
    std::size_t copied = 0;  // the definition's text before it is in `out` or left out
    std::size_t comma = 0;   // the comma before the element being read; 0 for the first element
    int depth = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.is("(")) {
            ++depth;
            continue;
        }
        const bool ends = depth == 1 && (t.is(",") || t.is(")"));
        if (t.is(")"))
            --depth;
        if (!ends)
            continue;
        std::string name;
        if (comma && referencesParent(tokens, comma + 1, i, parent, name)) {
            out += definition.substr(copied, tokens[comma].offset - copied);
            copied = t.offset;
            names.push_back(name);
        }
        comma = t.is(",") ? i : 0;
    }
    return out + definition.substr(copied);
}

// Writes a table's definition again, as the storage engine allows for taking out a foreign key;
// the schema's version moves on, so that every connection reads the definitions again.
void redefine(sqlite3* db, const std::string& table, const std::string& definition) {
    run(db, "PRAGMA writable_schema=ON");
    const ScopeExit protectSchema([&] { run(db, "PRAGMA writable_schema=OFF"); });
    SqliteStatement stmt;
    sqlite3_prepare_v2(db, "UPDATE sqlite_master SET sql = ?1 WHERE type = 'table' AND name = ?2",
                       -1, stmt.receive(), nullptr);
    sqlite3_bind_text(stmt.get(), 1, definition.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt.get(), 2, table.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt.get());
    const EngineFailure failure = lastFailure(db);
    stmt.reset();
    if (rc != SQLITE_DONE)
        throw sqliteError(failure, ErrorContext{});
    sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, stmt.receive(), nullptr);
    sqlite3_step(stmt.get());
    const long long version = sqlite3_column_int64(stmt.get(), 0);
    stmt.reset();
    run(db, ("PRAGMA schema_version=" + std::to_string(version + 1)).c_str());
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
    // The definitions are read again here, within the transaction: one the storage engine could
    // not read fails the drop and is rolled back with it.
    for (const auto& [child, definition] : referencing)
        run(db, ("SELECT * FROM " + quoteName(child) + " LIMIT 0").c_str());
    return released;
}

}  // namespace ora
