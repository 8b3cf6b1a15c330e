// Failures of the data-access layer. Server failures arrive as ora::Error with the server's own
// text; the layer's own failures (unknown field, wrong state, refused handle) are EDatabaseError.
// EAbort is the silent failure an event handler raises to abandon an operation.
#pragma once

#include <stdexcept>
#include <string>

namespace db {

class EDatabaseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Abandons the operation in progress (a post refused by BeforePost); callers show nothing.
class EAbort : public std::runtime_error {
  public:
    EAbort() : std::runtime_error("Operation aborted") {}
};

[[noreturn]] inline void Abort() {
    throw EAbort();
}

}  // namespace db
