// The writers' ticket lock. The lock file holds the next ticket (bytes 0 to 7) and the ticket
// holding the installation's lock (bytes 8 to 15, 0 for none), read and written under a lock of
// those bytes; ticket t locks byte 16 + t while it waits and while it holds. The locks belong to
// the open file (not to the process), so two sessions of one process queue like two processes.
#include "platform/oracle/writer_queue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/base/scope_exit.h"
#include "platform/oracle/server.h"

namespace ora {

namespace {

constexpr off_t kNextTicket = 0;
constexpr off_t kHolder = 8;
constexpr off_t kTickets = 16;
// Far past the tickets of any installation (one a write transaction), far short of the offsets a
// lock can reach.
constexpr std::uint64_t kLastTicket = std::uint64_t{1} << 48;

struct flock bytes(short type, off_t start, off_t length) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = start;
    range.l_len = length;
    return range;
}

// Write-locks bytes of the file, waiting while another open file holds them.
void lockBytes(int fd, off_t start, off_t length) {
    struct flock range = bytes(F_WRLCK, start, length);
    while (::fcntl(fd, F_OFD_SETLKW, &range) != 0)
        if (errno != EINTR)
            throw Error(1034,
                        std::string("ORACLE not available: cannot lock the writers' queue: ") +
                            std::strerror(errno));
}

void unlockBytes(int fd, off_t start, off_t length) noexcept {
    struct flock range = bytes(F_UNLCK, start, length);
    ::fcntl(fd, F_OFD_SETLK, &range);
}

// The bytes of the ticket counter and the holder, locked for one step.
class CounterLock {
  public:
    explicit CounterLock(int fd) : fd_(fd) { lockBytes(fd_, 0, kTickets); }
    ~CounterLock() { unlockBytes(fd_, 0, kTickets); }
    CounterLock(const CounterLock&) = delete;
    CounterLock& operator=(const CounterLock&) = delete;

  private:
    int fd_;
};

std::uint64_t readNumber(int fd, off_t at) {
    std::uint64_t value = 0;
    if (::pread(fd, &value, sizeof value, at) != sizeof value)
        return 0;  // not yet written
    return value;
}

void writeNumber(int fd, off_t at, std::uint64_t value) {
    if (::pwrite(fd, &value, sizeof value, at) != sizeof value)
        throw Error(1034, std::string("ORACLE not available: cannot write the writers' queue: ") +
                              std::strerror(errno));
}

// A lock file as the queue writes it: empty, or the next ticket and the holder, each in range.
bool wellFormed(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        (st.st_size != 0 && st.st_size != kHolder && st.st_size != kTickets))
        return false;
    const std::uint64_t next = readNumber(fd, kNextTicket);
    const std::uint64_t holder = readNumber(fd, kHolder);
    return next <= kLastTicket && (holder == 0 || holder < next);
}

}  // namespace

WriterQueue::WriterQueue(const std::string& path)
    : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (fd_ < 0)
        throw Error(1034,
                    "ORACLE not available: cannot open " + path + ": " + std::strerror(errno));
    if (!wellFormed(fd_)) {
        ::close(fd_);
        throw Error(1034, "ORACLE not available: the writers' queue " + path +
                              " is damaged - remove it while no program has the installation "
                              "open, and it is made anew");
    }
}

WriterQueue::~WriterQueue() {
    ::close(fd_);  // frees this writer's byte
}

bool WriterQueue::earlierWaiting() const {
    if (ticket_ <= 1)
        return false;
    struct flock range = bytes(F_WRLCK, kTickets + 1, static_cast<off_t>(ticket_ - 1));
    if (::fcntl(fd_, F_OFD_GETLK, &range) != 0)
        throw Error(1034, std::string("ORACLE not available: cannot read the writers' queue: ") +
                              std::strerror(errno));
    return range.l_type != F_UNLCK;
}

bool WriterQueue::drawTicket() {
    CounterLock counter(fd_);
    const std::uint64_t ticket = std::max<std::uint64_t>(readNumber(fd_, kNextTicket), 1);
    writeNumber(fd_, kNextTicket, ticket + 1);
    lockBytes(fd_, kTickets + static_cast<off_t>(ticket), 1);
    ticket_ = ticket;
    if (earlierWaiting())
        return false;
    writeNumber(fd_, kHolder, ticket_);
    return true;
}

std::uint64_t WriterQueue::ticketsDrawn() const {
    CounterLock counter(fd_);
    const std::uint64_t next = readNumber(fd_, kNextTicket);
    return next == 0 ? 0 : next - 1;
}

bool WriterQueue::tryAcquire() {
    if (held() || drawTicket())
        return true;
    release();
    return false;
}

void WriterQueue::acquire(double timeoutSeconds) {
    if (held() || drawTicket())
        return;
    const ScopeFailure leaveQueue([&] { release(); });
    waitForTurn(timeoutSeconds);
}

void WriterQueue::waitForTurn(double timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto timeout = std::chrono::duration<double>(timeoutSeconds);
    std::uint64_t observed = 0;
    Clock::time_point since = Clock::now();
    std::chrono::microseconds pause(20);
    for (;;) {
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(1000));
        std::uint64_t holder;
        {
            CounterLock counter(fd_);
            if (!earlierWaiting()) {
                writeNumber(fd_, kHolder, ticket_);
                return;
            }
            holder = readNumber(fd_, kHolder);
        }
        const Clock::time_point now = Clock::now();
        if (holder != observed) {
            observed = holder;
            since = now;
        } else if (now - since >= timeout) {
            throw Error(54, "resource busy and acquire with NOWAIT specified or timeout expired");
        }
    }
}

void WriterQueue::release() noexcept {
    if (!held())
        return;
    try {
        CounterLock counter(fd_);
        if (readNumber(fd_, kHolder) == ticket_)
            writeNumber(fd_, kHolder, 0);
    } catch (const Error&) {
        // The holder stays named; waiters then count from the next one they see.
    }
    unlockBytes(fd_, kTickets + static_cast<off_t>(ticket_), 1);
    ticket_ = 0;
}

}  // namespace ora
