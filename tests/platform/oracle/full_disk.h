// A disk that fills up on demand, for the engine's tests: the storage engine's default file
// system wrapped, so that once the disk is full no file grows (a write past a file's end fails as
// a full disk fails it) while the bytes a file already holds may still be written.
#pragma once

#include <sqlite3.h>

namespace ora::testing {

class FullDisk {
  public:
    FullDisk();   // becomes the default file system of the connections opened after it
    ~FullDisk();  // gives the default back
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void fill(bool full);

  private:
    sqlite3_vfs vfs_{};
};

}  // namespace ora::testing
