#include "platform/db/record_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace db {
namespace {

struct Handed {
    unsigned char* at;
    std::size_t size;
};

// Hands out regions of the sizes and alignments given, filling each with its own mark.
std::vector<Handed> handOut(RecordStore& store, std::size_t count) {
    static const std::size_t sizes[] = {1, 24, 40, 400, 4096, 70000, 300000};
    static const std::size_t alignments[] = {1, 8, 16, 64};
    std::vector<Handed> handed;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t size = sizes[i % std::size(sizes)];
        const std::size_t alignment = alignments[i % std::size(alignments)];
        auto* at = static_cast<unsigned char*>(store.allocate(size, alignment));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignment, 0u) << i;
        std::memset(at, static_cast<int>(i % 251), size);
        handed.push_back({at, size});
    }
    return handed;
}

void expectMarksKept(const std::vector<Handed>& handed) {
    for (std::size_t i = 0; i < handed.size(); ++i)
        for (std::size_t b = 0; b < handed[i].size; ++b)
            ASSERT_EQ(handed[i].at[b], i % 251) << "region " << i << " byte " << b;
}

TEST(RecordStore, RegionsAreAlignedAndApartAcrossBlocks) {
    RecordStore store;
    const auto handed = handOut(store, 400);
    expectMarksKept(handed);
}

TEST(RecordStore, RequestsOverTheLargestBlockAreAlignedAndWhole) {
    // Sizes just past a block and several blocks long, at alignments beyond what the system's
    // allocator gives by itself: each region must start aligned and hold all its bytes.
    RecordStore store;
    std::vector<Handed> handed;
    for (const std::size_t alignment : {16, 64, 4096}) {
        for (const std::size_t size :
             {RecordStore::kLargestBlock - alignment + 1, RecordStore::kLargestBlock * 3}) {
            auto* at = static_cast<unsigned char*>(store.allocate(size, alignment));
            ASSERT_NE(at, nullptr) << size << " at " << alignment;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignment, 0u)
                << size << " at " << alignment;
            std::memset(at, static_cast<int>(handed.size() % 251), size);
            handed.push_back({at, size});
        }
    }
    auto* small = static_cast<unsigned char*>(store.allocate(40, 8));
    std::memset(small, 9, 40);
    expectMarksKept(handed);
    EXPECT_EQ(small[39], 9);
}

TEST(RecordStore, EmptiedStoreHandsOutItsBlocksAgain) {
    RecordStore store;
    std::vector<Handed> first = handOut(store, 200);
    store.clear();
    std::vector<Handed> second = handOut(store, 200);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].at, second[i].at) << i;
    }
    expectMarksKept(second);
    store.clear();
    store.trim();
    expectMarksKept(handOut(store, 50));
}

}  // namespace
}  // namespace db
