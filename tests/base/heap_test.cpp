/*
 * Checks the heap's bookkeeping: destroy_heap frees the blocks still handed out, realloc keeps the
 * contents and zero-fills the growth, and freeing null has no effect.
 */
#include "runtime/base/heap.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Heap, DestroyFreesEveryBlockStillHandedOut) {
    // Run under AddressSanitizer: a block not freed by destroy_heap is a leak.
    Heap* heap = create_heap(4096);
    // Sizes 1, 8, 15 and so on up to 694, none freed before destroy_heap.
    for (int i = 0; i < 100; ++i) heap_alloc(heap, size_t(i * 7 + 1));
    EXPECT_EQ(heap_block_count(heap), 100u);
    destroy_heap(heap);
}

TEST(Heap, ReallocKeepsContentsAndZeroesTheGrowth) {
    Heap* heap = create_heap(4096);
    auto* block = static_cast<char*>(heap_alloc(heap, 4));
    std::memcpy(block, "abc", 4);
    block = static_cast<char*>(heap_realloc(heap, block, 64));
    EXPECT_STREQ(block, "abc");
    for (int i = 4; i < 64; ++i) EXPECT_EQ(block[i], 0);
    heap_free(heap, block);
    EXPECT_EQ(heap_block_count(heap), 0u);
    heap_free(heap, nullptr);
    destroy_heap(heap);
}
