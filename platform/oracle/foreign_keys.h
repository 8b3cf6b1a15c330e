// The foreign keys of other tables that reference a table about to be dropped: Oracle refuses to
// drop a parent they reference (ORA-02449), unless the drop cascades to them, which takes them out
// of their tables' definitions and keeps the tables and their rows.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

namespace ora {

struct ReleasedKey {
    std::string table;  // the child table ("ZELNA_PEC.BOLETIM_ABATE")
    std::string name;   // the key's name as its table declares it ("FK_BOLETIM_GRUPO")
};

// Runs in the transaction of the drop, before it: raises ORA-02449 while another table's foreign
// key references `table`, or with `cascade` takes those keys out and returns them.
std::vector<ReleasedKey> releaseReferences(sqlite3* db, const std::string& table, bool cascade);

}  // namespace ora
