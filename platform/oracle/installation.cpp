// Creating and opening installations: the data directory with its two database files (the
// schemas in zelna.db, the sequences in sequences.db), or a private one for tests. An opening
// refuses a sequence file older than the data.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/oracle/installation_impl.h"
#include "platform/oracle/sequence_marks.h"
#include "platform/oracle/sqlite_errors.h"
#include "platform/oracle/text.h"

namespace ora {

namespace {

const char* const kSchemas[] = {"ZELNA",     "ZELNA_FIS", "ZELNA_PEC",
                                "ZELNA_MAT", "ZELNA_VEN", "ZELNA_FIN"};

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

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

void createCatalogue(sqlite3* main, sqlite3* sequences) {
    run(main, "PRAGMA journal_mode=WAL");
    run(sequences, "PRAGMA journal_mode=WAL");
    createSequenceTables(main, sequences);
    run(main, "BEGIN IMMEDIATE");
    run(main, "CREATE TABLE \"ZELNA$SCHEMAS\" (NAME TEXT PRIMARY KEY)");
    run(main,
        "CREATE TABLE \"ZELNA$CONSTRAINTS\" (TABLE_NAME TEXT NOT NULL, CONSTRAINT_NAME TEXT NOT "
        "NULL, "
        "KIND TEXT NOT NULL, COLUMNS TEXT)");
    run(main, "CREATE TABLE \"ZELNA$SETTINGS\" (NAME TEXT PRIMARY KEY, VALUE)");
    for (const char* schema : kSchemas)
        run(main, ("INSERT INTO \"ZELNA$SCHEMAS\" VALUES ('" + std::string(schema) + "')").c_str());
    run(main, "COMMIT");
}

double readSetting(sqlite3* db, const char* name, double otherwise) {
    sqlite3_stmt* stmt = nullptr;
    double value = otherwise;
    if (sqlite3_prepare_v2(db, "SELECT VALUE FROM \"ZELNA$SETTINGS\" WHERE NAME = ?1", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        const std::string text = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        throw Error(1034, "ORACLE not available: " + text);
    }
    sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_double(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

void writeSetting(sqlite3* db, const char* name, double value) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO \"ZELNA$SETTINGS\" VALUES (?1, ?2)", -1, &stmt,
                       nullptr);
    sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
    sqlite3_bind_double(stmt, 2, value);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw sqliteError(sqlite3_errmsg(db), ErrorContext{});
}

std::shared_ptr<Installation> make(std::unique_ptr<Installation> installation) {
    return std::shared_ptr<Installation>(installation.release());
}

}  // namespace

sqlite3* openConnection(const std::string& path) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string text = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw Error(1034, "ORACLE not available: " + text);
    }
    sqlite3_busy_timeout(db, 30000);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_extended_result_codes(db, 0);
    run(db, "PRAGMA foreign_keys=ON");
    run(db, "PRAGMA case_sensitive_like=ON");
    run(db, "PRAGMA synchronous=NORMAL");
    return db;
}

void run(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw sqliteError(text, ErrorContext{});
    }
}

void Installation::Impl::locate(const std::string& directory) {
    mainPath = directory + "/zelna.db";
    sequencePath = directory + "/sequences.db";
    lockPath = directory + "/zelna.lock";
}

sqlite3* Installation::Impl::openMain() const {
    return openConnection(mainPath);
}
sqlite3* Installation::Impl::openSequences() const {
    return openConnection(sequencePath);
}

int Installation::Impl::slotOf(const std::string& qualifiedName) {
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = slots.find(qualifiedName);
    return it == slots.end() ? -1 : it->second;
}

int Installation::Impl::functionSlotOf(const std::string& qualifiedName) {
    const int slot = slotOf(qualifiedName);
    std::lock_guard<std::mutex> lock(mutex);
    return slot >= 0 && !procedures[static_cast<std::size_t>(slot)] ? slot : -1;
}

Routine Installation::Impl::routine(int slot) {
    std::lock_guard<std::mutex> lock(mutex);
    return routines.at(static_cast<std::size_t>(slot));
}

Installation::Installation() : impl_(std::make_unique<Impl>()) {}

Installation::~Installation() {
    sqlite3_close_v2(impl_->keeper);
    sqlite3_close_v2(impl_->sequenceKeeper);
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
    if (fileExists(impl.mainPath))
        throw Error(1501,
                    "CREATE DATABASE failed: " + directory + " already holds an installation");
    makeDirectories(directory);
    impl.sequenceKeeper = impl.openSequences();
    impl.keeper = impl.openMain();
    createCatalogue(impl.keeper, impl.sequenceKeeper);
    return make(std::move(installation));
}

std::shared_ptr<Installation> Installation::open(const std::string& directory) {
    std::unique_ptr<Installation> installation(new Installation);
    Impl& impl = *installation->impl_;
    impl.locate(directory);
    if (!fileExists(impl.mainPath) || !fileExists(impl.sequencePath))
        throw Error(1034, "ORACLE not available: no installation in " + directory);
    impl.keeper = impl.openMain();
    impl.sequenceKeeper = impl.openSequences();
    createSequenceTables(impl.keeper, impl.sequenceKeeper);
    checkSequenceMarks(impl.keeper, impl.sequenceKeeper, impl.mainPath, impl.sequencePath);
    impl.clockOffset = readSetting(impl.keeper, "CLOCK_OFFSET", 0);
    impl.lockTimeout = readSetting(impl.keeper, "LOCK_TIMEOUT", kDefaultLockTimeout);
    return make(std::move(installation));
}

// A private data directory in memory where the system offers one (/dev/shm), removed with the
// installation: the same engine, locking and files as any installation.
std::shared_ptr<Installation> Installation::inMemory() {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = fileExists("/dev/shm") && ::access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                       : tmp                                                     ? tmp
                                                                                 : "/tmp";
    std::string directory = base + "/zelna-XXXXXX";
    if (!::mkdtemp(directory.data()))
        throw Error(1501, "CREATE DATABASE failed: cannot create " + directory + ": " +
                              std::strerror(errno));
    std::shared_ptr<Installation> installation;
    try {
        installation = create(directory);
    } catch (...) {
        ::rmdir(directory.c_str());
        throw;
    }
    installation->impl_->temporaryDirectory = directory;
    return installation;
}

void Installation::registerFunction(const std::string& qualifiedName, Routine routine) {
    registerRoutine(qualifiedName, std::move(routine), false);
}

void Installation::registerProcedure(const std::string& qualifiedName, Routine routine) {
    registerRoutine(qualifiedName, std::move(routine), true);
}

void Installation::registerRoutine(const std::string& qualifiedName, Routine routine,
                                   bool procedure) {
    const std::string name = upperAscii(qualifiedName);
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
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

void Installation::setClockOffset(double days) {
    writeSetting(impl_->keeper, "CLOCK_OFFSET", days);
    impl_->clockOffset = days;
}

void Installation::setLockTimeout(double seconds) {
    writeSetting(impl_->keeper, "LOCK_TIMEOUT", seconds);
    impl_->lockTimeout = seconds;
}

}  // namespace ora
