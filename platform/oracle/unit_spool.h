// The units of a block's text, read and compiled whole before any of them runs, kept as they were
// read until they run: in memory up to a bound, past it in a temporary file, so that what waits
// takes memory that does not follow the block's length.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/oracle/script_reader.h"

namespace ora {

class UnitSpool {
  public:
    // ORA-01652 when the temporary file cannot be made or written.
    void append(const ScriptUnit& unit);
    // The units appended, in their order; nullopt after the last. Nothing is appended after the
    // first call.
    std::optional<ScriptUnit> next();

  private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void spill();                  // writes the buffer to the file
    bool hold(std::size_t bytes);  // the buffer holds `bytes` from read_ on, read from the file

    std::string buffer_;
    std::size_t read_ = 0;  // where next() reads in buffer_
    std::unique_ptr<std::FILE, FileCloser> file_;
    bool reading_ = false;
};

}  // namespace ora
