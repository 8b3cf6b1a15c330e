// The failures of the engine's SQL functions, kept as the Errors they raised: a function fails
// with an extended result code of the storage engine's that names its Error, and the failure of
// the engine's call that it ends is that Error, taken back by the code, never read out of the
// engine's message text.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/oracle/server.h"

namespace ora {

class FunctionFailures {
  public:
    // Keeps a function's failure; gives the result code the function fails with.
    int keep(const Error& failure);
    // The failure that a call's extended result code names, when a function's that is still kept;
    // it is kept no longer. Any other code names none, so no failure attaches to another's.
    std::optional<Error> take(int resultCode);

  private:
    // While the storage engine cleans up after a call that failed, it may raise and drop more
    // failures than the one it reports (a sum's final value when a row failed); a call abandoned
    // early may raise one that nobody takes. The last few are kept, each by its number.
    static constexpr std::size_t kKept = 16;
    struct Kept {
        unsigned number = 0;
        std::optional<Error> failure;
    };
    std::array<Kept, kKept> kept_{};
    unsigned last_ = 0;
};

}  // namespace ora
