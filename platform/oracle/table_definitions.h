// A table's definition as the data file keeps it, its CREATE TABLE text, read and written again
// in place: columns and constraints put in or taken out as the storage engine allows (its own
// ALTER TABLE writes the text so), which leaves the table's rows and pages as they are.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/oracle/foreign_keys.h"
#include "platform/oracle/lexer.h"
#include "platform/oracle/translator.h"

namespace ora {

// The tokens of one element of a definition's list: a column or a constraint.
struct DefinitionElement {
    const Token* first;
    const Token* last;  // one past its last token
    std::size_t size() const { return static_cast<std::size_t>(last - first); }
    bool is(std::size_t at, const char* word) const { return at < size() && first[at].is(word); }
    bool isColumn() const;
    // The name a constraint's element gives it ("CONSTRAINT "FK_X" ..."); empty for a column or
    // an unnamed constraint.
    std::string constraintName() const;
    // A foreign key's parent and the parent's columns it names (none for its primary key); false
    // for an element that is no foreign key.
    bool references(std::string& parent, std::vector<std::string>& columns) const;
};

bool isTable(sqlite3* db, const std::string& name);
// ORA-00942 for a name of no table.
std::string storedDefinition(sqlite3* db, const std::string& table);

// The definition with the columns after its last column.
std::string withColumns(const std::string& definition, const std::vector<std::string>& columns);
// The definition with the constraints after its last element.
std::string withConstraints(const std::string& definition,
                            const std::vector<std::string>& constraints);
// The definition without the constraints that `drops` picks; `dropped` receives their names.
std::string withoutConstraints(const std::string& definition,
                               const std::function<bool(const DefinitionElement&)>& drops,
                               std::vector<std::string>& dropped);

// An index of the schema that takes another name, and a definition where it is given (none for
// the storage engine's own index of a key).
struct IndexRename {
    std::string from, to, definition;
};

// Writes a table's definition again, and its indexes' names; the schema's version moves on, so
// that every connection reads the definitions again.
void redefine(sqlite3* db, const std::string& table, const std::string& definition,
              const std::vector<IndexRename>& renames = {});

// The tables whose definitions hold a foreign key to `parent` (the parent itself among them).
std::vector<std::string> referencingTables(sqlite3* db, const std::string& parent);

// Runs in the transaction of an ALTER TABLE that drops a constraint: takes it out of the table's
// definition where it is an element of it (what keeps it beside the definition is dropped by
// the statement's own statements). A primary or unique key that foreign keys reference is
// refused (ORA-02273), unless the drop cascades, which takes those keys out and returns them.
std::vector<ReleasedKey> dropConstraint(sqlite3* db, const TableAlteration& alteration);

}  // namespace ora
