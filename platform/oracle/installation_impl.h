// The shared part of an installation inside one process: where its files are and whether this
// process may write them, the server routines registered, the clock and lock settings, the marks
// of sequence values not yet recorded, and a generation count that tells the sessions when their
// translated statements are stale.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/oracle/sequence_marks.h"
#include "platform/oracle/server.h"
#include "platform/oracle/sqlite_handles.h"

namespace ora {

inline constexpr double kDefaultLockTimeout = 30;  // seconds

struct Installation::Impl {
    std::string mainPath;      // the database of the schemas
    std::string sequencePath;  // the sequences, kept apart: their values are not transactional
    std::string lockPath;      // the writers' queue
    std::string temporaryDirectory;  // removed with the installation (Installation::inMemory)
    bool readOnly = false;           // the data directory or its files are not writable here
    std::string unwritable;          // the first of them, on a read-only installation
    SqliteConnection keeper;         // the installation's own connections (settings)
    SqliteConnection sequenceKeeper;
    std::mutex mutex;
    std::vector<Routine> routines;
    std::vector<bool> procedures;  // by slot: a procedure, called from blocks only
    std::map<std::string, int> slots;
    std::atomic<double> clockOffset{0};
    std::atomic<double> lockTimeout{kDefaultLockTimeout};  // seconds
    std::atomic<long> generation{0};
    SequenceMarks marks;
    std::function<void(std::string_view)> statementObserver;  // Installation::observeStatements

    void locate(const std::string& directory);  // the files' paths in the data directory
    SqliteConnection openMain() const;
    SqliteConnection openSequences() const;
    Error readOnlyRefusal() const;  // ORA-16000, naming what this process may not write
    void requireWritable() const;   // raises it on a read-only installation
    int lockTimeoutMilliseconds() const;
    void recordMarksLeft() noexcept;                       // before the installation closes
    int slotOf(const std::string& qualifiedName);          // a function or procedure; -1 if none
    int functionSlotOf(const std::string& qualifiedName);  // a function; -1 otherwise
    Routine routine(int slot);

  private:
    int slotHeld(const std::string& qualifiedName) const;  // with the mutex held
};

// Opens a connection with the engine's settings (busy timeout, foreign keys, strict quoting); a
// read-only one opens the file for reading only.
SqliteConnection openConnection(const std::string& path, bool readOnly);
// Runs SQL that returns no rows; raises ora::Error.
void run(sqlite3* db, const char* sql);

}  // namespace ora
