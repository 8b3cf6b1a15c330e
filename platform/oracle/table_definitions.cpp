// Tables' definitions read and written again in place: the elements of a CREATE TABLE text found
// by its tokens, columns and constraints put in or taken out, and the text written back with the
// schema's version moved on.
#include "platform/oracle/table_definitions.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/base/scope_exit.h"
#include "platform/oracle/installation_impl.h"
#include "platform/oracle/server.h"
#include "platform/oracle/sql_text.h"
#include "platform/oracle/sqlite_errors.h"
#include "platform/oracle/sqlite_handles.h"
#include "platform/oracle/text.h"

namespace ora {

namespace {

// The elements of the definition's list, the tokens `tokens` holds; `end` receives the token that
// closes the list.
std::vector<DefinitionElement> elementsOf(const std::vector<Token>& tokens, const Token*& end) {
    std::vector<DefinitionElement> elements;
    int depth = 0;
    const Token* start = nullptr;
    end = nullptr;
    for (const Token& t : tokens) {
        if (t.is("(")) {
            if (++depth == 1)
                start = &t + 1;
            continue;
        }
        const bool ends = depth == 1 && (t.is(",") || t.is(")"));
        if (t.is(")"))
            --depth;
        if (!ends)
            continue;
        elements.push_back({start, &t});
        start = &t + 1;
        if (depth == 0) {
            end = &t;
            break;
        }
    }
    if (!end || elements.empty())
        throw std::runtime_error("a table's definition without its list of columns");
    return elements;
}

std::vector<Token> tokensOf(const std::string& definition) {
    return tokenize(definition, true);
}

}  // namespace

bool DefinitionElement::isColumn() const {
    return !(is(0, "CONSTRAINT") || is(0, "PRIMARY") || is(0, "UNIQUE") || is(0, "CHECK") ||
             is(0, "FOREIGN"));
}

std::string DefinitionElement::constraintName() const {
    return is(0, "CONSTRAINT") && size() > 1 ? first[1].text : std::string();
}

bool DefinitionElement::references(std::string& parent, std::vector<std::string>& columns) const {
    std::size_t at = is(0, "CONSTRAINT") ? 2 : 0;
    if (!is(at, "FOREIGN"))
        return false;
    while (at < size() && !first[at].is("REFERENCES"))
        ++at;
    if (at + 1 >= size())
        return false;
    parent = first[at + 1].text;
    columns.clear();
    if (is(at + 2, "("))
        for (at += 3; at < size() && !first[at].is(")"); ++at)
            if (!first[at].is(","))
                columns.push_back(first[at].text);
    return true;
}

namespace {

// The first column of each row the query with `key` as ?1 gives.
std::vector<std::string> texts(sqlite3* db, const char* sql, const std::string& key) {
    SqliteStatement stmt;
    sqlite3_prepare_v2(db, sql, -1, stmt.receive(), nullptr);
    sqlite3_bind_text(stmt.get(), 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::string> found;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        found.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    if (rc != SQLITE_DONE)
        throw sqliteError(lastFailure(db), ErrorContext{});
    return found;
}

// The definition of the table named `name` (of any case), or none.
std::optional<std::string> definitionOf(sqlite3* db, const std::string& name) {
    SqliteStatement stmt;
    sqlite3_prepare_v2(
        db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", -1,
        stmt.receive(), nullptr);
    sqlite3_bind_text(stmt.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW)
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    if (rc != SQLITE_DONE)
        throw sqliteError(lastFailure(db), ErrorContext{});
    return std::nullopt;
}

}  // namespace

bool isTable(sqlite3* db, const std::string& name) {
    return definitionOf(db, name).has_value();
}

std::string storedDefinition(sqlite3* db, const std::string& table) {
    std::optional<std::string> definition = definitionOf(db, table);
    if (!definition)
        throw Error(942, "table or view does not exist");
    return *definition;
}

std::string withColumns(const std::string& definition, const std::vector<std::string>& columns) {
    const std::vector<Token> tokens = tokensOf(definition);
    const Token* end = nullptr;
    const Token* after = nullptr;
    for (const DefinitionElement& element : elementsOf(tokens, end))
        if (element.isColumn())
            after = element.last;
    std::string added;
    for (const std::string& column : columns)
        added += ", " + column;
    return definition.substr(0, after->offset) + added + definition.substr(after->offset);
}

std::string withConstraints(const std::string& definition,
                            const std::vector<std::string>& constraints) {
    const std::vector<Token> tokens = tokensOf(definition);
    const Token* end = nullptr;
    elementsOf(tokens, end);
    std::string added;
    for (const std::string& constraint : constraints)
        added += ", " + constraint;
    return definition.substr(0, end->offset) + added + definition.substr(end->offset);
}

std::string withoutConstraints(const std::string& definition,
                               const std::function<bool(const DefinitionElement&)>& drops,
                               std::vector<std::string>& dropped) {
    const std::vector<Token> tokens = tokensOf(definition);
    const Token* end = nullptr;
    std::string out;
    std::size_t copied = 0;  // the definition's text before it is in `out` or left out
    for (const DefinitionElement& element : elementsOf(tokens, end)) {
        // A constraint follows the columns: the comma before it goes with it.
        if (element.isColumn() || !drops(element))
            continue;
        const Token& comma = element.first[-1];
        out += definition.substr(copied, comma.offset - copied);
        copied = element.last->offset;
        dropped.push_back(element.constraintName());
    }
    return out + definition.substr(copied);
}

namespace {

// Writes the schema's rows of a table and its indexes, with the storage engine's leave.
void writeSchemaRows(sqlite3* db, const std::string& table, const std::string& definition,
                     const std::vector<IndexRename>& renames) {
    run(db, "PRAGMA writable_schema=ON");
    const ScopeExit protectSchema([&] { run(db, "PRAGMA writable_schema=OFF"); });
    SqliteStatement stmt;
    const auto write = [&](const char* sql, const std::string& a, const std::string& b,
                           const std::string* c) {
        sqlite3_prepare_v2(db, sql, -1, stmt.receive(), nullptr);
        sqlite3_bind_text(stmt.get(), 1, a.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt.get(), 2, b.c_str(), -1, SQLITE_TRANSIENT);
        if (c && !c->empty())
            sqlite3_bind_text(stmt.get(), 3, c->c_str(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(stmt.get());
        const EngineFailure failure = lastFailure(db);
        stmt.reset();
        if (rc != SQLITE_DONE)
            throw sqliteError(failure, ErrorContext{});
    };
    write("UPDATE sqlite_master SET sql = ?1 WHERE type = 'table' AND name = ?2", definition, table,
          nullptr);
    for (const IndexRename& rename : renames)
        write("UPDATE sqlite_master SET name = ?2, sql = ?3 WHERE type = 'index' AND name = ?1",
              rename.from, rename.to, &rename.definition);
    sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, stmt.receive(), nullptr);
    sqlite3_step(stmt.get());
    const long long version = sqlite3_column_int64(stmt.get(), 0);
    stmt.reset();
    run(db, ("PRAGMA schema_version=" + std::to_string(version + 1)).c_str());
}

}  // namespace

void redefine(sqlite3* db, const std::string& table, const std::string& definition,
              const std::vector<IndexRename>& renames) {
    writeSchemaRows(db, table, definition, renames);
    // The definitions are read again here, within the transaction, as the storage engine reads
    // them without its leave to write them: one it could not read fails the statement and is
    // rolled back with it.
    run(db, ("SELECT * FROM " + quoteName(table) + " LIMIT 0").c_str());
}

std::vector<std::string> referencingTables(sqlite3* db, const std::string& parent) {
    return texts(db,
                 "SELECT DISTINCT m.name FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
                 "WHERE m.type = 'table' AND f.\"table\" = ?1 COLLATE NOCASE",
                 parent);
}

namespace {

bool sameColumns(std::vector<std::string> a, std::vector<std::string> b) {
    for (auto* names : {&a, &b}) {
        for (std::string& name : *names)
            name = upperAscii(name);
        std::sort(names->begin(), names->end());
    }
    return a == b;
}

// The foreign keys that reference the dropped key, taken out of their tables' definitions.
std::vector<ReleasedKey> releaseKey(sqlite3* db, const TableAlteration& a) {
    std::vector<ReleasedKey> released;
    for (const std::string& child : referencingTables(db, a.table)) {
        std::vector<std::string> names;
        const std::string definition = withoutConstraints(
            storedDefinition(db, child),
            [&](const DefinitionElement& element) {
                std::string parent;
                std::vector<std::string> columns;
                return element.references(parent, columns) && sameName(parent, a.table) &&
                       (columns.empty() ? a.droppedPrimary : sameColumns(columns, a.droppedKey));
            },
            names);
        if (names.empty())
            continue;
        if (!a.cascade)
            throw Error(2273, "this unique/primary key is referenced by some foreign keys");
        redefine(db, child, definition);
        for (std::string& name : names)
            released.push_back({child, std::move(name)});
    }
    return released;
}

// The renames that take a key out of the storage engine's own indexes of the table's keys: its
// index becomes one of its own, `dropped`, and those of the keys after it take the names the
// engine gives them for the definition without it (their numbers, in the order of the keys).
std::vector<IndexRename> keyIndexRenames(sqlite3* db, const std::string& table,
                                         const std::vector<std::string>& key,
                                         const std::string& dropped) {
    std::vector<std::string> indexes = texts(
        db, "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND sql IS NULL",
        table);
    const auto number = [](const std::string& name) {
        return std::stoll(name.substr(name.rfind('_') + 1));
    };
    std::sort(indexes.begin(), indexes.end(),
              [&](const std::string& a, const std::string& b) { return number(a) < number(b); });
    std::vector<IndexRename> renames;
    bool found = false;
    for (const std::string& index : indexes) {
        if (!found &&
            sameColumns(texts(db, "SELECT name FROM pragma_index_info(?1)", index), key)) {
            std::string columns;
            for (const std::string& column : key)
                columns += (columns.empty() ? "" : ", ") + quoteName(column);
            renames.push_back({index, dropped,
                               "CREATE UNIQUE INDEX " + quoteName(dropped) + " ON " +
                                   quoteName(table) + " (" + columns + ")"});
            found = true;
        } else if (found) {
            const std::string prefix = index.substr(0, index.rfind('_') + 1);
            renames.push_back({index, prefix + std::to_string(number(index) - 1), {}});
        }
    }
    if (!found)
        throw std::runtime_error("the index of key (" + joined(key, ',') + ") of " + table +
                                 " is not found");
    return renames;
}

}  // namespace

std::vector<ReleasedKey> dropConstraint(sqlite3* db, const TableAlteration& a) {
    std::vector<ReleasedKey> released;
    if (!a.droppedKey.empty())
        released = releaseKey(db, a);
    const std::string name = a.dropped.substr(a.dropped.find('.') + 1);
    std::vector<std::string> dropped;
    // A primary key goes with the checks that keep its columns not null; one that ALTER TABLE
    // added is an index of its own, not an element of the definition.
    bool element = false;
    const std::string definition = withoutConstraints(
        storedDefinition(db, a.table),
        [&](const DefinitionElement& e) {
            const std::string constraint = e.constraintName();
            element = element || constraint == name;
            return constraint == name ||
                   (a.droppedPrimary && keepsKeyNotNull(constraint, a.droppedKey));
        },
        dropped);
    if (dropped.empty())
        return released;
    if (a.droppedKey.empty() || !element) {
        redefine(db, a.table, definition);
        return released;
    }
    const std::string index = "ZELNA$DROPPED_KEY";
    redefine(db, a.table, definition, keyIndexRenames(db, a.table, a.droppedKey, index));
    run(db, ("DROP INDEX " + quoteName(index)).c_str());
    return released;
}

}  // namespace ora
