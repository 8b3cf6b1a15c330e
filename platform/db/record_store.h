// The memory a dataset's records take: blocks handed out in order and given back all at once. The
// blocks grow from 4 KiB to 2 MiB, so that a small result takes little memory; a block of 2 MiB is
// aligned on its size and asks the system for a huge page, so that a large result is given its
// memory in a few steps rather than one per 4 KiB page.
// Emptying the store keeps its blocks for the next open (a query opened again, as a refresh does,
// writes into memory already in use instead of new pages); those an open leaves unused are freed
// when it ends, and all of them with the store.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <memory_resource>
#include <vector>

namespace db {

class RecordStore : public std::pmr::memory_resource {
  public:
    static constexpr std::size_t kFirstBlock = 4 << 10;
    static constexpr std::size_t kLargestBlock = 2 << 20;

    // Forgets everything handed out; the blocks stay for the next use.
    void clear();
    // Frees the blocks that nothing handed out since the last clear() lies in.
    void trim();

  private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    struct Free {
        void operator()(std::byte* bytes) const { std::free(bytes); }
    };
    struct Block {
        std::unique_ptr<std::byte[], Free> bytes;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    std::size_t current_ = 0;                          // the block being filled
    std::size_t used_ = 0;                             // bytes of it handed out
    std::vector<std::unique_ptr<std::byte[]>> large_;  // requests over the largest block, one each
};

}  // namespace db
