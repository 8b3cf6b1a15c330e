// The full disk: every call goes to the wrapped file system and its files; a write that would
// make a file longer is refused with SQLITE_FULL while the disk is full, and so is the growth of a
// database's shared-memory file (the index of its write-ahead log), as the wrapped file system
// refuses it when it cannot write the file's new pages.
#include "tests/platform/oracle/full_disk.h"

#include <sys/stat.h>

#include <atomic>
#include <string>

namespace ora::testing {

namespace {

std::atomic<bool> full{false};
sqlite3_vfs* wrapped = nullptr;

// A file of the full disk: its own header, then the wrapped file.
struct File {
    sqlite3_file base;
    const char* name;  // as opened: the storage engine keeps it until the file is closed
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* of(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

const sqlite3_io_methods* realMethods(sqlite3_file* f) {
    return of(f)->real()->pMethods;
}

int close(sqlite3_file* f) {
    return realMethods(f)->xClose(of(f)->real());
}
int read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return realMethods(f)->xRead(of(f)->real(), data, amount, offset);
}
int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (full) {
        sqlite3_int64 size = 0;
        if (realMethods(f)->xFileSize(of(f)->real(), &size) != SQLITE_OK || offset + amount > size)
            return SQLITE_FULL;
    }
    return realMethods(f)->xWrite(of(f)->real(), data, amount, offset);
}
int truncate(sqlite3_file* f, sqlite3_int64 size) {
    return realMethods(f)->xTruncate(of(f)->real(), size);
}
int sync(sqlite3_file* f, int flags) {
    return realMethods(f)->xSync(of(f)->real(), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realMethods(f)->xFileSize(of(f)->real(), size);
}
int lock(sqlite3_file* f, int level) {
    return realMethods(f)->xLock(of(f)->real(), level);
}
int unlock(sqlite3_file* f, int level) {
    return realMethods(f)->xUnlock(of(f)->real(), level);
}
int checkReservedLock(sqlite3_file* f, int* out) {
    return realMethods(f)->xCheckReservedLock(of(f)->real(), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return realMethods(f)->xFileControl(of(f)->real(), op, arg);
}
int sectorSize(sqlite3_file* f) {
    return realMethods(f)->xSectorSize(of(f)->real());
}
int deviceCharacteristics(sqlite3_file* f) {
    return realMethods(f)->xDeviceCharacteristics(of(f)->real());
}
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (full && extend && of(f)->name) {
        struct stat st {};
        const std::string shared = std::string(of(f)->name) + "-shm";
        if (::stat(shared.c_str(), &st) != 0 ||
            st.st_size < static_cast<off_t>(region + 1) * static_cast<off_t>(size))
            return SQLITE_IOERR_SHMSIZE;
    }
    return realMethods(f)->xShmMap(of(f)->real(), region, size, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realMethods(f)->xShmLock(of(f)->real(), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) {
    realMethods(f)->xShmBarrier(of(f)->real());
}
int shmUnmap(sqlite3_file* f, int deleting) {
    return realMethods(f)->xShmUnmap(of(f)->real(), deleting);
}
int fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return realMethods(f)->xFetch(of(f)->real(), offset, amount, out);
}
int unfetch(sqlite3_file* f, sqlite3_int64 offset, void* at) {
    return realMethods(f)->xUnfetch(of(f)->real(), offset, at);
}

const sqlite3_io_methods methods = {
    3,
    close,
    read,
    write,
    truncate,
    sync,
    fileSize,
    lock,
    unlock,
    checkReservedLock,
    fileControl,
    sectorSize,
    deviceCharacteristics,
    shmMap,
    shmLock,
    shmBarrier,
    shmUnmap,
    fetch,
    unfetch,
};

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = of(f);
    file->base.pMethods = nullptr;
    file->name = name;
    const int rc = wrapped->xOpen(wrapped, name, file->real(), flags, outFlags);
    if (file->real()->pMethods)
        file->base.pMethods = &methods;
    return rc;
}

}  // namespace

FullDisk::FullDisk() {
    wrapped = sqlite3_vfs_find(nullptr);
    vfs_ = *wrapped;
    vfs_.zName = "zelna-full-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + wrapped->szOsFile;
    vfs_.pNext = nullptr;
    vfs_.xOpen = open;
    sqlite3_vfs_register(&vfs_, 1);
}

FullDisk::~FullDisk() {
    full = false;
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(wrapped, 1);
}

void FullDisk::fill(bool isFull) {
    full = isFull;
}

}  // namespace ora::testing
