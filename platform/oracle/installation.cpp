// Creating and opening installations: the data directory with its two database files (the
// schemas in zelna.db, the sequences in sequences.db), or a private one for tests. An opening
// refuses a file that is damaged or not the installation's own (installation_files.h), a damaged
// lock file and a sequence file older than the data, writing nothing first; an installation whose
// folder or files this process may not write opens for queries only. A writable one has its stale
// planner statistics gathered again as it opens (statistics.h).
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/scope_exit.h"
#include "platform/oracle/installation_files.h"
#include "platform/oracle/installation_impl.h"
#include "platform/oracle/sequence_marks.h"
#include "platform/oracle/sqlite_errors.h"
#include "platform/oracle/sqlite_handles.h"
#include "platform/oracle/statistics.h"
#include "platform/oracle/text.h"
#include "platform/oracle/writer_queue.h"

namespace ora {

namespace {

const char* const kSchemas[] = {"ZELNA",     "ZELNA_FIS", "ZELNA_PEC",
                                "ZELNA_MAT", "ZELNA_VEN", "ZELNA_FIN"};

// Any failure of stat counts as absent, including a folder on the path that may not be searched.
bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The size of a file in bytes; -1 when there is none.
long long fileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// access checks the process's real user and group IDs, not the effective ones.
bool writable(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

// A file name in a URI: the characters that end a path or begin an escape, escaped.
std::string uriPath(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// Creates each prefix that ends before a '/', then the whole path: "/a/b" makes "/a" and then
// "/a/b". The search starts one past the last slash found, so a leading '/' never yields an empty
// prefix. Folders that already exist are passed over through EEXIST.
void makeDirectories(const std::string& directory) {
    std::string path;
    std::size_t at = 0;
    while (at != std::string::npos) {
        at = directory.find('/', at + 1);
        path = directory.substr(0, at);
        if (path.empty())
            continue;
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
            throw Error(1501, "CREATE DATABASE failed: cannot create " + path + ": " +
                                  std::strerror(errno));
    }
}

// Both files switch to WAL before any table is made. The sequence tables and the installation
// numbering come before the catalogue transaction, and the three catalogue tables and the fixed
// schema rows are written in one immediate transaction. The schema names are the constants above,
// which is why they are pasted into the SQL text.
void createCatalogue(sqlite3* main, sqlite3* sequences) {
    run(main, "PRAGMA journal_mode=WAL");
    run(sequences, "PRAGMA journal_mode=WAL");
    createSequenceTables(main, sequences);
    numberInstallation(main, sequences);
    run(main, "BEGIN IMMEDIATE");
    run(main, "CREATE TABLE \"ZELNA$SCHEMAS\" (NAME TEXT PRIMARY KEY)");
    // A constraint's KIND is P, U, R or C (a check or a named NOT NULL); COLUMNS are a key's
    // columns, the column a named NOT NULL keeps, and none for another check.
    run(main,
        "CREATE TABLE \"ZELNA$CONSTRAINTS\" (TABLE_NAME TEXT NOT NULL, CONSTRAINT_NAME TEXT NOT "
        "NULL, "
        "KIND TEXT NOT NULL, COLUMNS TEXT)");
    run(main, "CREATE TABLE \"ZELNA$SETTINGS\" (NAME TEXT PRIMARY KEY, VALUE)");
    for (const char* schema : kSchemas)
        run(main, ("INSERT INTO \"ZELNA$SCHEMAS\" VALUES ('" + std::string(schema) + "')").c_str());
    run(main, "COMMIT");
}

// Returns `otherwise` when no row has that NAME. A stored value is read through
// sqlite3_column_double, so a NULL reads as 0.0 and a text is converted numerically.
double readSetting(sqlite3* db, const char* name, double otherwise) {
    SqliteStatement stmt;
    if (sqlite3_prepare_v2(db, "SELECT VALUE FROM \"ZELNA$SETTINGS\" WHERE NAME = ?1", -1,
                           stmt.receive(), nullptr) != SQLITE_OK)
        throw sqliteError(lastFailure(db), ErrorContext{});
    // SQLITE_STATIC is enough here because `name` outlives the statement's single step.
    sqlite3_bind_text(stmt.get(), 1, name, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW)
        return sqlite3_column_double(stmt.get(), 0);
    if (rc != SQLITE_DONE)
        throw sqliteError(lastFailure(db), ErrorContext{});
    return otherwise;
}

// INSERT OR REPLACE overwrites the row with the same NAME, since NAME is the primary key. With no
// transaction open, the write commits on its own.
void writeSetting(sqlite3* db, const char* name, double value) {
    SqliteStatement stmt;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO \"ZELNA$SETTINGS\" VALUES (?1, ?2)", -1,
                       stmt.receive(), nullptr);
    sqlite3_bind_text(stmt.get(), 1, name, -1, SQLITE_STATIC);
    sqlite3_bind_double(stmt.get(), 2, value);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE)
        throw sqliteError(lastFailure(db), ErrorContext{});
}

std::shared_ptr<Installation> make(std::unique_ptr<Installation> installation) {
    return std::shared_ptr<Installation>(installation.release());
}

// Examples: "zelna.db" gives ".", "/zelna.db" gives "/", and "/d/zelna.db" gives "/d".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A log whose index is missing is read only where the index can be made beside it.
void requireLogIndex(const std::string& path) {
    const std::string log = path + "-wal", index = path + "-shm", folder = folderOf(path);
    if (fileSize(log) > 0 && !fileExists(index) && !writable(folder))
        throw Error(1034, "ORACLE not available: cannot read " + path + ": its write-ahead log " +
                              log + " is read through the index " + index +
                              ", which is missing and cannot be made in " + folder +
                              " - open the installation once with the right to write its "
                              "folder, which writes the log into the file, or copy the folder "
                              "to one this process may write");
}

}  // namespace

// A read-write open creates a missing file. The busy timeout starts at the default, and open
// replaces it later with the stored setting.
SqliteConnection openConnection(const std::string& path, bool readOnly) {
    SqliteConnection db;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    std::string name = path;
    if (readOnly) {
        // Reading a write-ahead log needs its index beside it, which a directory that may not be
        // written lacks once the last writer closed: with no log left the file is read as it
        // stands, without the index.
        requireLogIndex(path);
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        // For "/d/zelna.db" with an empty or missing log, this gives
        // "file:/d/zelna.db?mode=ro&immutable=1". immutable makes SQLite skip locking and change
        // detection, so it is used only when no log holds pending pages.
        name = "file:" + uriPath(path) + "?mode=ro" +
               (fileSize(path + "-wal") > 0 ? "" : "&immutable=1");
    }
    if (sqlite3_open_v2(name.c_str(), db.receive(), flags, nullptr) != SQLITE_OK)
        throw Error(1034, std::string("ORACLE not available: ") +
                              (db ? sqlite3_errmsg(db.get()) : "out of memory"));
    // The timeout is in seconds, and SQLite takes milliseconds.
    sqlite3_busy_timeout(db.get(), static_cast<int>(kDefaultLockTimeout * 1000));
    // With double-quoted string literals off, a double-quoted word is only ever an identifier, in
    // both DML and DDL.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Calls on this connection return primary result codes.
    sqlite3_extended_result_codes(db.get(), 0);
    run(db.get(), "PRAGMA foreign_keys=ON");
    run(db.get(), "PRAGMA case_sensitive_like=ON");
    run(db.get(), "PRAGMA synchronous=NORMAL");
    return db;
}

// sqlite3_exec runs every statement in `sql` in turn; the first one that fails stops it, and that
// failure is thrown.
void run(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw sqliteError(lastFailure(db), ErrorContext{});
}

void Installation::Impl::locate(const std::string& directory) {
    mainPath = directory + "/zelna.db";
    sequencePath = directory + "/sequences.db";
    lockPath = directory + "/zelna.lock";
}

SqliteConnection Installation::Impl::openMain() const {
    return openConnection(mainPath, readOnly);
}
SqliteConnection Installation::Impl::openSequences() const {
    return openConnection(sequencePath, readOnly);
}

Error Installation::Impl::readOnlyRefusal() const {
    return Error(16000, "database or pluggable database open for read-only access - cannot write " +
                            unwritable);
}

void Installation::Impl::requireWritable() const {
    if (readOnly)
        throw readOnlyRefusal();
}

// Rounds up, so 0.0004 s becomes 1 ms. Negative values clamp to 0 and values at or above INT_MAX
// clamp to INT_MAX.
int Installation::Impl::lockTimeoutMilliseconds() const {
    const double milliseconds = std::ceil(lockTimeout.load() * 1000);
    return milliseconds >= INT_MAX ? INT_MAX
           : milliseconds <= 0     ? 0
                                   : static_cast<int>(milliseconds);
}

// Records the marks of the sequence values that no commit carried, waiting for the writers' turn
// as long as the lock timeout allows; they are lost only if that fails.
void Installation::Impl::recordMarksLeft() noexcept {
    // Nothing is written when no mark is pending, when the installation is read-only, or when the
    // keeper is already closed.
    const std::vector<SequenceMarks::Mark> left = marks.pending();
    if (left.empty() || readOnly || !keeper)
        return;
    try {
        // The writer queue is taken before BEGIN IMMEDIATE, and the busy timeout is raised to the
        // lock timeout, so the begin waits on other connections instead of failing at once.
        WriterQueue writers(lockPath);
        writers.acquire(lockTimeout.load());
        sqlite3_busy_timeout(keeper.get(), lockTimeoutMilliseconds());
        run(keeper.get(), "BEGIN IMMEDIATE");
        const ScopeFailure rollback(
            [&] { sqlite3_exec(keeper.get(), "ROLLBACK", nullptr, nullptr, nullptr); });
        SequenceMarks::record(keeper.get(), left);
        run(keeper.get(), "COMMIT");
    } catch (...) {
        // Nothing left to tell: the installation is closing.
    }
}

int Installation::Impl::slotOf(const std::string& qualifiedName) {
    const std::lock_guard lock(mutex);
    return slotHeld(qualifiedName);
}

// A name registered as a procedure gives -1, the same as an unknown name.
int Installation::Impl::functionSlotOf(const std::string& qualifiedName) {
    const std::lock_guard lock(mutex);
    const int slot = slotHeld(qualifiedName);
    return slot >= 0 && !procedures[static_cast<std::size_t>(slot)] ? slot : -1;
}

// Takes no lock itself; both of its callers hold the mutex.
int Installation::Impl::slotHeld(const std::string& qualifiedName) const {
    const auto it = slots.find(qualifiedName);
    return it == slots.end() ? -1 : it->second;
}

// Returns a copy made under the lock. A slot out of range, such as -1 converted to size_t, makes
// `at` throw std::out_of_range.
Routine Installation::Impl::routine(int slot) {
    const std::lock_guard lock(mutex);
    return routines.at(static_cast<std::size_t>(slot));
}

Installation::Installation() : impl_(std::make_unique<Impl>()) {}

// The connections are closed before the files are removed. Only an installation from inMemory has
// a temporaryDirectory, so only that kind deletes its files, the log, index and journal, the lock
// file and the folder, and it never records pending marks.
Installation::~Installation() {
    if (impl_->temporaryDirectory.empty())
        impl_->recordMarksLeft();
    impl_->keeper.reset();
    impl_->sequenceKeeper.reset();
    if (impl_->temporaryDirectory.empty())
        return;
    for (const std::string& file : {impl_->mainPath, impl_->sequencePath})
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::remove((file + suffix).c_str());
    std::remove(impl_->lockPath.c_str());
    ::rmdir(impl_->temporaryDirectory.c_str());
}

std::shared_ptr<Installation> Installation::create(const std::string& directory) {
    std::unique_ptr<Installation> installation(new Installation);
    Impl& impl = *installation->impl_;
    impl.locate(directory);
    // Only the schema file is tested here; an existing sequence file does not stop creation.
    if (fileExists(impl.mainPath))
        throw Error(1501,
                    "CREATE DATABASE failed: " + directory + " already holds an installation");
    makeDirectories(directory);
    impl.sequenceKeeper = impl.openSequences();
    impl.keeper = impl.openMain();
    createCatalogue(impl.keeper.get(), impl.sequenceKeeper.get());
    return make(std::move(installation));
}

std::shared_ptr<Installation> Installation::open(const std::string& directory) {
    std::unique_ptr<Installation> installation(new Installation);
    Impl& impl = *installation->impl_;
    impl.locate(directory);
    if (!fileExists(impl.mainPath) || !fileExists(impl.sequencePath))
        throw Error(1034, "ORACLE not available: no installation in " + directory);
    verifyInstallationFiles(impl.mainPath, impl.sequencePath);
    // The first of the folder, the schema file and the sequence file that cannot be written
    // becomes `unwritable`, which readOnlyRefusal names.
    for (const std::string& path : {directory, impl.mainPath, impl.sequencePath})
        if (!impl.readOnly && !writable(path)) {
            impl.readOnly = true;
            impl.unwritable = path;
        }
    impl.keeper = impl.openMain();
    impl.sequenceKeeper = impl.openSequences();
    if (!impl.readOnly) {
        // The queue lives only for this block, so it is released before the sequence marks are
        // checked.
        const WriterQueue writers(impl.lockPath);  // refuses a damaged lock file
        createSequenceTables(impl.keeper.get(), impl.sequenceKeeper.get());
    }
    // The last argument is true only when both files already carry a nonzero installation number.
    // numberInstallation runs after the check, so the check sees the numbers as they were found.
    checkSequenceMarks(impl.keeper.get(), impl.sequenceKeeper.get(), impl.mainPath,
                       impl.sequencePath,
                       installationNumber(impl.keeper.get()) != 0 &&
                           installationNumber(impl.sequenceKeeper.get()) != 0);
    if (!impl.readOnly)
        numberInstallation(impl.keeper.get(), impl.sequenceKeeper.get());
    impl.clockOffset = readSetting(impl.keeper.get(), "CLOCK_OFFSET", 0);
    impl.lockTimeout = readSetting(impl.keeper.get(), "LOCK_TIMEOUT", kDefaultLockTimeout);
    if (!impl.readOnly) {
        WriterQueue writers(impl.lockPath);
        refreshStaleStatistics(impl.keeper.get(), writers);
        // Every step before this one ran with the default busy timeout; from here on the stored
        // lock timeout applies.
        sqlite3_busy_timeout(impl.keeper.get(), impl.lockTimeoutMilliseconds());
    }
    return make(std::move(installation));
}

// A private data directory in memory where the system offers one (/dev/shm), removed with the
// installation: the same engine, locking and files as any installation.
std::shared_ptr<Installation> Installation::inMemory() {
    const char* tmp = std::getenv("TMPDIR");
    // Prefers /dev/shm when it exists and is writable, then $TMPDIR, then /tmp.
    std::string base = fileExists("/dev/shm") && ::access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                       : tmp                                                     ? tmp
                                                                                 : "/tmp";
    std::string directory = base + "/zelna-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, which is why it is given directory's own buffer.
    if (!::mkdtemp(directory.data()))
        throw Error(1501, "CREATE DATABASE failed: cannot create " + directory + ": " +
                              std::strerror(errno));
    std::shared_ptr<Installation> installation;
    {
        const ScopeFailure removeDirectory([&] { ::rmdir(directory.c_str()); });
        installation = create(directory);
    }
    // Setting temporaryDirectory only after create succeeds is what makes the destructor delete
    // the files.
    installation->impl_->temporaryDirectory = directory;
    return installation;
}

bool Installation::readOnly() const {
    return impl_->readOnly;
}

void Installation::registerFunction(const std::string& qualifiedName, Routine routine) {
    registerRoutine(qualifiedName, std::move(routine), false);
}

void Installation::registerProcedure(const std::string& qualifiedName, Routine routine) {
    registerRoutine(qualifiedName, std::move(routine), true);
}

// Names are upper-cased, so "pkg.f" and "PKG.F" share a slot. Registering again replaces the
// routine in place. generation goes up for a new name, or when a name switches between function
// and procedure, but not when only the routine itself is replaced.
void Installation::registerRoutine(const std::string& qualifiedName, Routine routine,
                                   bool procedure) {
    const std::string name = upperAscii(qualifiedName);
    {
        const std::lock_guard lock(impl_->mutex);
        const auto it = impl_->slots.find(name);
        if (it != impl_->slots.end()) {
            const auto slot = static_cast<std::size_t>(it->second);
            impl_->routines[slot] = std::move(routine);
            if (impl_->procedures[slot] == procedure)
                return;
            impl_->procedures[slot] = procedure;
        } else {
            impl_->slots[name] = static_cast<int>(impl_->routines.size());
            impl_->routines.push_back(std::move(routine));
            impl_->procedures.push_back(procedure);
        }
    }
    ++impl_->generation;
}

void Installation::observeStatements(std::function<void(std::string_view sql)> observer) {
    impl_->statementObserver = std::move(observer);
}

// The setting is stored before the member changes, so if the write throws, the offset in use stays
// as it was.
void Installation::setClockOffset(double days) {
    writeSetting(impl_->keeper.get(), "CLOCK_OFFSET", days);
    impl_->clockOffset = days;
}

void Installation::setLockTimeout(double seconds) {
    writeSetting(impl_->keeper.get(), "LOCK_TIMEOUT", seconds);
    impl_->lockTimeout = seconds;
}

}  // namespace ora
