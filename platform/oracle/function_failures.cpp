// A function's failure as an extended result code: SQLITE_ERROR, and above its byte a mark beyond
// the engine's own extended codes with the number of the kept Error.
#include "platform/oracle/function_failures.h"

#include <sqlite3.h>

#include <utility>

namespace ora {

namespace {

constexpr unsigned kMark = 1U << 22;
constexpr unsigned kNumbers = kMark - 1;  // numbers go round past it

}  // namespace

int FunctionFailures::keep(const Error& failure) {
    last_ = (last_ + 1) & kNumbers;
    Kept& slot = kept_[last_ % kKept];
    slot.failure = failure;
    slot.number = last_;
    return static_cast<int>(((kMark | last_) << 8) | SQLITE_ERROR);
}

std::optional<Error> FunctionFailures::take(int resultCode) {
    const auto code = static_cast<unsigned>(resultCode);
    if ((code & 0xff) != SQLITE_ERROR || ((code >> 8) & kMark) == 0)
        return std::nullopt;
    const unsigned number = (code >> 8) & kNumbers;
    Kept& slot = kept_[number % kKept];
    if (slot.number != number)
        return std::nullopt;
    return std::exchange(slot.failure, std::nullopt);
}

}  // namespace ora
