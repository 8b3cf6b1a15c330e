// A session's access to the sequence file: each value a sequence hands out is drawn in a
// transaction of its own on that file, so that no rollback of the data gives one back. A
// sequence climbs (or descends) by its increment between its bounds, whole numbers of 64 bits
// kept exactly; past its bound it starts again from the other one if it cycles, and refuses
// otherwise.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <string>

#include "platform/oracle/sqlite_handles.h"
#include "platform/oracle/translator.h"

namespace ora {

class SequenceStore {
  public:
    explicit SequenceStore(sqlite3* sequences) : db_(sequences) {}

    struct Drawn {
        long long value;
        long long increment;
        long long origin;
        bool cycles;  // its values come again by design
    };

    // The sequence's next value; raises ORA-02289 for an unknown sequence, ORA-08004 past its
    // bound without CYCLE.
    Drawn next(const std::string& sequence);
    void create(const DdlPlan& plan);        // raises ORA-00955 for a name in use
    void drop(const std::string& sequence);  // raises ORA-02289 for an unknown sequence
    bool exists(const std::string& sequence);

  private:
    void prepare(SqliteStatement& stmt, const char* sql);
    void step(sqlite3_stmt* stmt);  // a change; raises ORA-00955 for a name in use
    // One change of the table, its statement prepared for it and given its values by `bind`.
    void change(const char* sql, const std::function<void(sqlite3_stmt*)>& bind);

    sqlite3* db_;
    SqliteStatement read_;
    SqliteStatement advance_;
};

}  // namespace ora
