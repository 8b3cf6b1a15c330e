// How far each sequence has gone, recorded in the data file with the rows that use its values, so
// that a sequence file older than the data (a restore of that one file) is refused on open
// instead of handing out values already in use. A sequence is known by its name and its origin,
// a number drawn when it is created, so that one dropped and created again starts afresh.
#pragma once

#include <sqlite3.h>

#include <map>
#include <string>
#include <utility>

namespace ora {

// The sequences' table of the sequence file and the marks' table of the data file, made where
// they are missing (an installation made before the marks).
void createSequenceTables(sqlite3* main, sqlite3* sequences);

// Raises ORA-01207 if a sequence of the sequence file would hand out a value the data file
// records as handed out.
void checkSequenceMarks(sqlite3* main, sqlite3* sequences, const std::string& mainPath,
                        const std::string& sequencePath);

// The values a session handed out and has not yet committed with the data.
class SequenceMarks {
  public:
    SequenceMarks() = default;
    SequenceMarks(const SequenceMarks&) = delete;
    SequenceMarks& operator=(const SequenceMarks&) = delete;
    ~SequenceMarks();

    void handedOut(const std::string& sequence, long long origin, double value, double increment);
    // Writes the marks into the transaction of `main` about to commit; raises ora::Error.
    void record(sqlite3* main);
    // The transaction that holds them committed.
    void recorded() { pending_.clear(); }

  private:
    struct Mark {
        double value;
        double increment;
    };
    std::map<std::pair<std::string, long long>, Mark> pending_;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace ora
