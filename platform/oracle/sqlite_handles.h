// Owners of the storage engine's handles: a connection is closed, and a prepared statement
// finalized, when its owner goes, however the scope that holds it is left.
#pragma once

#include <sqlite3.h>

#include <utility>

namespace ora {

template <class Handle, int (*free)(Handle*)>
class SqliteHandle {
  public:
    SqliteHandle() = default;
    explicit SqliteHandle(Handle* handle) noexcept : handle_(handle) {}
    ~SqliteHandle() { free(handle_); }
    SqliteHandle(SqliteHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    SqliteHandle& operator=(SqliteHandle&& other) noexcept {
        SqliteHandle(std::move(other)).swap(*this);
        return *this;
    }
    SqliteHandle(const SqliteHandle&) = delete;
    SqliteHandle& operator=(const SqliteHandle&) = delete;

    Handle* get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != nullptr; }

    void reset() noexcept { free(std::exchange(handle_, nullptr)); }

    // Where the engine writes a new handle (sqlite3_open_v2, sqlite3_prepare_v2); the handle held
    // before is freed first.
    Handle** receive() noexcept {
        reset();
        return &handle_;
    }

  private:
    void swap(SqliteHandle& other) noexcept { std::swap(handle_, other.handle_); }

    Handle* handle_ = nullptr;
};

// Closed once its last statement is finalized, should one outlive it.
using SqliteConnection = SqliteHandle<sqlite3, sqlite3_close_v2>;
using SqliteStatement = SqliteHandle<sqlite3_stmt, sqlite3_finalize>;

}  // namespace ora
