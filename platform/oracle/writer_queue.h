// The installation's queue of writers, shared by every session of every process on its data
// directory: a ticket lock on a small lock file. Each writer draws the next ticket and locks its
// own byte of the file; it holds the installation's lock once no earlier ticket's byte is locked,
// so writers are served in the order they came, and the byte of a writer that dies is freed with
// its process. A waiter gives up (ORA-00054) only after one writer has held the lock for the
// whole timeout.
#pragma once

#include <cstdint>
#include <string>

namespace ora {

class WriterQueue {
  public:
    // The lock file, made where missing; raises ORA-01034 for one the queue did not write.
    explicit WriterQueue(const std::string& path);
    ~WriterQueue();
    WriterQueue(const WriterQueue&) = delete;
    WriterQueue& operator=(const WriterQueue&) = delete;

    // Waits for the turn of this writer; raises ORA-00054 once one holder kept the lock for
    // `timeoutSeconds` while it waited.
    void acquire(double timeoutSeconds);
    // Takes the lock if no writer holds it or waits for it; false otherwise.
    bool tryAcquire();
    void release() noexcept;
    bool held() const { return ticket_ != 0; }
    // How many tickets the installation's writers have drawn so far: a writer that called
    // acquire() is queued once this counts its ticket.
    std::uint64_t ticketsDrawn() const;

  private:
    bool drawTicket();            // true when the lock comes to it at once
    bool earlierWaiting() const;  // an earlier ticket's byte is still locked
    void waitForTurn(double timeoutSeconds);

    int fd_ = -1;
    std::uint64_t ticket_ = 0;  // 0 when not queued
};

}  // namespace ora
