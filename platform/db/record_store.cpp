#include "platform/db/record_store.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace db {

void RecordStore::clear() {
    current_ = 0;
    used_ = 0;
    large_.clear();
}

void RecordStore::trim() {
    const std::size_t kept = used_ == 0 ? current_ : current_ + 1;
    if (blocks_.size() > kept)
        blocks_.resize(kept);
}

void* RecordStore::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (bytes + alignment > kLargestBlock) {
        std::size_t space = bytes + alignment;
        void* start = large_.emplace_back(new std::byte[space]).get();
        return std::align(alignment, bytes, start, space);
    }
    for (;;) {
        if (current_ < blocks_.size()) {
            const Block& block = blocks_[current_];
            std::size_t space = block.size - used_;
            void* start = block.bytes.get() + used_;
            if (std::align(alignment, bytes, start, space)) {
                used_ = block.size - space + bytes;
                return start;
            }
            ++current_;
            used_ = 0;
        } else {
            const std::size_t size =
                blocks_.empty() ? kFirstBlock : std::min(blocks_.back().size * 2, kLargestBlock);
            auto* bytes = static_cast<std::byte*>(std::aligned_alloc(size, size));
            if (!bytes)
                throw std::bad_alloc();
            if (size == kLargestBlock)
                ::madvise(bytes, size, MADV_HUGEPAGE);
            blocks_.push_back({std::unique_ptr<std::byte[], Free>(bytes), size});
        }
    }
}

}  // namespace db
