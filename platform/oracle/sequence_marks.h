// How far each sequence has gone, recorded in the data file, so that a sequence file older than
// the values handed out (a restore of that one file) is refused on open instead of handing them
// out again. A value's mark commits with the rows that use it, or on its own once the session
// that drew it is idle. A sequence is known by its name and its origin, a number drawn when it is
// created, so that one dropped and created again starts afresh.
#pragma once

#include <sqlite3.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ora {

// The sequences' table of the sequence file and the marks' table of the data file, made where
// they are missing (an installation made before the marks or before the sequences' bounds).
void createSequenceTables(sqlite3* main, sqlite3* sequences);

// Raises ORA-01207 if a sequence of the sequence file would hand out a value the data file
// records as handed out by it. Files that do not both carry the installation's number (`numbered`
// false: one was restored without it, or made before the numbers) may be of two installations,
// whose sequences have origins of their own: each sequence is held to every value handed out
// under its name, and one of another origin that would hand such a value out again refuses the
// file without the number (ORA-01122), the sequence file when neither has it.
void checkSequenceMarks(sqlite3* main, sqlite3* sequences, const std::string& mainPath,
                        const std::string& sequencePath, bool numbered);

// The values handed out by the sessions of an installation in this process whose marks the data
// file does not yet hold. Used by several sessions, each on its own thread.
class SequenceMarks {
  public:
    struct Mark {
        std::string sequence;
        long long origin;
        long long value;
        long long increment;
    };

    void handedOut(const std::string& sequence, long long origin, long long value,
                   long long increment);
    std::vector<Mark> pending() const;
    bool empty() const;
    // Writes marks into the transaction of `main` about to commit; raises ora::Error.
    static void record(sqlite3* main, const std::vector<Mark>& marks);
    // The transaction that holds these marks committed: those that no later value passed are done.
    void recorded(const std::vector<Mark>& marks);

  private:
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, long long>, Mark> pending_;
};

}  // namespace ora
