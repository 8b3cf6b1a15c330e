// The checks of an installation's files on open. A data file cut short after a crash is told
// apart from one that only waits for its write-ahead log: the log is read as the storage engine
// reads it when it recovers (the frames of the log's salts whose running checksums hold, up to
// the last commit), and the file must hold every page of the database that the log does not.
#include "platform/oracle/installation_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/base/scope_exit.h"
#include "platform/oracle/installation_impl.h"
#include "platform/oracle/sqlite_errors.h"
#include "platform/oracle/sqlite_handles.h"

namespace ora {

namespace {

constexpr std::size_t kLogHeader = 32;
constexpr std::size_t kFrameHeader = 24;

std::uint32_t bigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

std::uint32_t littleEndian(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The log's running checksum over words of the byte order its magic number names.
class LogChecksum {
  public:
    explicit LogChecksum(bool bigEndianWords) : bigEndianWords_(bigEndianWords) {}
    void add(const unsigned char* bytes, std::size_t count) {
        for (std::size_t i = 0; i + 8 <= count; i += 8) {
            first_ += word(bytes + i) + second_;
            second_ += word(bytes + i + 4) + first_;
        }
    }
    bool matches(const unsigned char* stored) const {
        return bigEndian(stored, 4) == first_ && bigEndian(stored + 4, 4) == second_;
    }

  private:
    std::uint32_t word(const unsigned char* bytes) const {
        return bigEndianWords_ ? bigEndian(bytes, 4) : littleEndian(bytes);
    }
    bool bigEndianWords_;
    std::uint32_t first_ = 0, second_ = 0;
};

// What a write-ahead log holds of its database.
struct LoggedPages {
    std::uint32_t pageSize = 0;
    std::uint32_t databasePages = 0;  // at the last commit; 0: no commit, the log is ignored
    std::set<std::uint32_t> pages;    // written by the committed frames
};

LoggedPages readLog(const std::string& path) {
    LoggedPages logged;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return logged;
    const ScopeExit closeLog([fd] { ::close(fd); });
    std::array<unsigned char, kLogHeader> header{};
    if (::pread(fd, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size()))
        return logged;
    const std::uint32_t magic = bigEndian(header.data(), 4);
    const std::uint32_t pageSize = bigEndian(&header[8], 4);
    if ((magic & ~1u) != 0x377f0682u || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) != 0)
        return logged;
    LogChecksum checksum((magic & 1u) != 0);
    checksum.add(header.data(), 24);
    if (!checksum.matches(&header[24]))
        return logged;
    logged.pageSize = pageSize;
    std::vector<unsigned char> frame(kFrameHeader + pageSize);
    std::set<std::uint32_t> uncommitted;
    for (off_t at = kLogHeader;
         ::pread(fd, frame.data(), frame.size(), at) == static_cast<ssize_t>(frame.size());
         at += static_cast<off_t>(frame.size())) {
        const std::uint32_t page = bigEndian(frame.data(), 4);
        if (page == 0 || std::memcmp(&frame[8], &header[16], 8) != 0)
            break;
        checksum.add(frame.data(), 8);
        checksum.add(&frame[kFrameHeader], pageSize);
        if (!checksum.matches(&frame[16]))
            break;
        uncommitted.insert(page);
        if (const std::uint32_t pagesAfterCommit = bigEndian(&frame[4], 4)) {
            logged.pages.merge(uncommitted);
            uncommitted.clear();
            logged.databasePages = pagesAfterCommit;
        }
    }
    return logged;
}

// The bytes the file must hold: up to the last page of the database that the log does not hold,
// or, with no commit in the log, the pages its header counts when the header tells them.
long long bytesNeeded(const std::string& path, const std::array<unsigned char, 100>& header) {
    const std::uint32_t pageSize =
        bigEndian(&header[16], 2) == 1 ? 65536 : bigEndian(&header[16], 2);
    const LoggedPages logged = readLog(path + "-wal");
    if (logged.databasePages != 0 && logged.pageSize == pageSize) {
        std::uint32_t last = logged.databasePages;
        while (last > 0 && logged.pages.count(last) != 0)
            --last;
        return static_cast<long long>(last) * pageSize;
    }
    const std::uint32_t pages = bigEndian(&header[28], 4);
    const bool pagesKnown = pages != 0 && bigEndian(&header[24], 4) == bigEndian(&header[92], 4);
    return pagesKnown ? static_cast<long long>(pages) * pageSize : 0;
}

// Refuses a file without one of the tables the engine keeps in such a file.
void requireTables(sqlite3* db, const std::string& path, std::initializer_list<const char*> tables,
                   const char* kind) {
    SqliteStatement stmt;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1,
                           stmt.receive(), nullptr) != SQLITE_OK)
        throw sqliteError(lastFailure(db), ErrorContext{});
    for (const char* table : tables) {
        sqlite3_bind_text(stmt.get(), 1, table, -1, SQLITE_STATIC);
        const int rc = sqlite3_step(stmt.get());
        const EngineFailure failure = lastFailure(db);
        sqlite3_reset(stmt.get());
        if (rc == SQLITE_DONE)
            refuseInstallationFile(path, std::string("not a ") + kind +
                                             " of this server (it has no table " + table + ")");
        if (rc != SQLITE_ROW)
            throw sqliteError(failure, ErrorContext{});
    }
}

void setInstallationNumber(sqlite3* db, int number) {
    run(db, ("PRAGMA user_version = " + std::to_string(number)).c_str());
}

int newInstallationNumber() {
    int number = 0;
    while (number == 0)
        sqlite3_randomness(sizeof number, &number);
    return number;
}

// The storage engine opens a database file's write-ahead log and the log's index with it, and
// fails without naming either when this process may not read one.
void verifyLogReadable(const std::string& path) {
    const struct {
        const char* suffix;
        const char* what;
    } files[] = {{"-wal", "the write-ahead log"}, {"-shm", "the index of the write-ahead log"}};
    for (const auto& file : files) {
        const std::string name = path + file.suffix;
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        else if (errno != ENOENT)
            throw Error(1034, "ORACLE not available: cannot read " + name + ", " + file.what +
                                  " of " + path + ": " + std::strerror(errno) +
                                  " - give this process the right to read it");
    }
}

// The storage engine would take an empty file for a new database and write into it, and would
// wait on a FIFO for a writer.
void verifyDatabaseFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw Error(1034,
                    "ORACLE not available: cannot open " + path + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        refuseInstallationFile(path, "not a regular file");
    const auto size = static_cast<long long>(st.st_size);
    if (size == 0)
        refuseInstallationFile(path, "the file is empty");
    std::array<unsigned char, 100> header{};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw Error(1034,
                    "ORACLE not available: cannot open " + path + ": " + std::strerror(errno));
    const ssize_t read = ::pread(fd, header.data(), header.size(), 0);
    ::close(fd);
    if (read != static_cast<ssize_t>(header.size()) ||
        std::memcmp(header.data(), "SQLite format 3", 16) != 0)
        refuseInstallationFile(path, size < static_cast<long long>(header.size())
                                         ? "the file is truncated"
                                         : "not a database file");
    verifyLogReadable(path);
    const long long needed = bytesNeeded(path, header);
    if (size < needed)
        refuseInstallationFile(path, "the file is truncated: " + std::to_string(size) +
                                         " bytes of the " + std::to_string(needed) +
                                         " its pages take");
}

// Two files of two numbered installations: nothing in them tells which one was put in from the
// other installation, so both are named. A file without a number is one made before the numbers
// or restored without it: the check of the marks refuses it if it does not fit the other file.
void verifySameInstallation(sqlite3* main, sqlite3* sequences, const std::string& mainPath,
                            const std::string& sequencePath) {
    const int data = installationNumber(main);
    const int sequenceFile = installationNumber(sequences);
    if (data != 0 && sequenceFile != 0 && data != sequenceFile)
        refuseInstallationFile(mainPath, "it and the sequence file " + sequencePath +
                                             " are files of two installations: put back the "
                                             "one that came from the other installation");
}

// The sequence file is small and no statement reads all of it: a damaged page is found here,
// before a session writes the data, rather than when a value is drawn. Its index too is checked
// against its table: a damaged page of the index that still reads as one would hide a sequence.
void verifyWholeFile(sqlite3* db) {
    SqliteStatement stmt;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, stmt.receive(), nullptr) !=
        SQLITE_OK)
        throw sqliteError(lastFailure(db), ErrorContext{});
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW)
        throw sqliteError(lastFailure(db), ErrorContext{});
    const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    if (result == nullptr || std::strcmp(result, "ok") != 0)
        throw Error(1578, std::string("ORACLE data block corrupted (file ") +
                              sqlite3_db_filename(db, "main") + ")");
}

}  // namespace

void refuseInstallationFile(const std::string& path, const std::string& reason) {
    throw Error(1122, "database file " + path + " failed verification check - " + reason);
}

int installationNumber(sqlite3* db) {
    SqliteStatement stmt;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, stmt.receive(), nullptr) != SQLITE_OK)
        throw sqliteError(lastFailure(db), ErrorContext{});
    return sqlite3_step(stmt.get()) == SQLITE_ROW ? sqlite3_column_int(stmt.get(), 0) : 0;
}

void verifyInstallationFiles(const std::string& mainPath, const std::string& sequencePath) {
    verifyDatabaseFile(mainPath);
    verifyDatabaseFile(sequencePath);
    const SqliteConnection main = openConnection(mainPath, true);
    const SqliteConnection sequences = openConnection(sequencePath, true);
    requireTables(main.get(), mainPath, {"ZELNA$SCHEMAS", "ZELNA$CONSTRAINTS", "ZELNA$SETTINGS"},
                  "data file");
    requireTables(sequences.get(), sequencePath, {"SEQUENCES"}, "sequence file");
    verifyWholeFile(sequences.get());
    verifySameInstallation(main.get(), sequences.get(), mainPath, sequencePath);
}

// The sequence file first: an opening stopped between the two finds the number there.
void numberInstallation(sqlite3* main, sqlite3* sequences) {
    const int data = installationNumber(main);
    const int sequenceFile = installationNumber(sequences);
    const int number = data != 0           ? data
                       : sequenceFile != 0 ? sequenceFile
                                           : newInstallationNumber();
    if (sequenceFile == 0)
        setInstallationNumber(sequences, number);
    if (data == 0)
        setInstallationNumber(main, number);
}

}  // namespace ora
