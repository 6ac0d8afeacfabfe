/*
 * Exercises the block pool through its C interface: stride rounding, chunk sizing as the pool
 * grows and shrinks, reuse of freed blocks, alignment, clearing, shared pools matched by stride
 * and flags, and locked use from several threads, plus the run_once gate. Most tests build a
 * private pool with chunk limits of 16 and 256 blocks. They read its growth through
 * pool_total_blocks and pool_chunk_count, and they rely on a chunk going away as soon as its last
 * block comes back. PoolPtr destroys each pool when its test ends, so blocks still allocated go
 * with it.
 */
#include "runtime/base/block_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <latch>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

// Allocates n blocks and groups them by chunk: a block that raised the
// total opened a new chunk, and the blocks after it come from that chunk
// until the next one opens (every older chunk is full by then).
std::vector<std::vector<void*>> allocate_by_chunk(BlockPool* pool, int32_t n) {
    // Expects a pool with no free block, so that the first allocation opens a chunk and starts the
    // first group; a null block ends the loop early, leaving fewer than n blocks.
    std::vector<std::vector<void*>> chunks;
    for (int32_t i = 0; i < n; ++i) {
        int32_t before = pool_total_blocks(pool);
        void* block = pool_allocate(pool);
        if (!block) break;
        if (pool_total_blocks(pool) != before) chunks.emplace_back();
        chunks.back().push_back(block);
    }
    return chunks;
}

// Returns the blocks in list order; once the last block of a chunk is back, the tests below expect
// the pool to drop that chunk.
void free_all(BlockPool* pool, const std::vector<void*>& blocks) {
    for (void* block : blocks) pool_free(pool, block);
}

// Lets unique_ptr end a pool through destroy_block_pool, so a failing ASSERT that returns early
// still destroys it.
struct PoolDeleter {
    void operator()(BlockPool* pool) const { destroy_block_pool(pool); }
};
using PoolPtr = std::unique_ptr<BlockPool, PoolDeleter>;

}  // namespace

TEST(BlockPool, StrideAddsTheHeaderWordToTheRoundedSize) {
    // Worked case: size 5 rounds up to 8 and the 4-byte header word makes 12; size 40 is a
    // multiple of 8, so its stride of 48 leaves 8 bytes ahead of the payload.
    struct Case {
        int32_t size, stride;
    } cases[] = {
        {0, 4}, {1, 8}, {4, 8}, {5, 12}, {12, 16}, {28, 32},
        // multiples of 8 keep their payloads 8-byte aligned
        {8, 16}, {40, 48},
    };
    for (const Case& c : cases) {
        // The chunk limits play no part here; only the stride is checked.
        PoolPtr pool(create_block_pool(c.size, 16, 256, POOL_PRIVATE));
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool_stride(pool.get()), c.stride) << "block size " << c.size;
    }
}

TEST(BlockPool, ChunksGrowToASixteenthOfTheTotalWithinMinAndMax) {
    PoolPtr pool(create_block_pool(28, 16, 256, POOL_PRIVATE));
    // 20000 blocks take the total far past 4096, where a sixteenth of it reaches the 256 maximum.
    auto chunks = allocate_by_chunk(pool.get(), 20000);
    ASSERT_GT(chunks.size(), 33u);
    for (size_t i = 0; i < 32; ++i) EXPECT_EQ(chunks[i].size(), 16u) << "chunk " << i;  // up to a total of 512
    EXPECT_EQ(chunks[32].size(), 32u);  // total 512: 512 / 16 = 32
    size_t largest = 0;
    std::set<void*> distinct;
    for (const auto& chunk : chunks) {
        largest = std::max(largest, chunk.size());
        distinct.insert(chunk.begin(), chunk.end());
    }
    EXPECT_EQ(largest, 256u);
    // Allocation stops at 20000, wherever that falls in a chunk, so the newest chunk may be only
    // partly handed out; the second newest is checked instead.
    EXPECT_EQ(chunks[chunks.size() - 2].size(), 256u);
    EXPECT_EQ(distinct.size(), 20000u);  // no block handed out twice
    EXPECT_EQ(pool_chunk_count(pool.get()), int32_t(chunks.size()));
}

TEST(BlockPool, FreeingEveryBlockOfAChunkFreesItAtOnce) {
    PoolPtr pool(create_block_pool(28, 16, 256, POOL_PRIVATE));
    auto chunks = allocate_by_chunk(pool.get(), 40);  // 16 + 16 + 8
    ASSERT_EQ(chunks.size(), 3u);
    const auto& middle = chunks[1];
    // Give the middle chunk's blocks back in a mixed order; it goes with the last one.
    for (size_t i = 0; i < middle.size(); i += 2) pool_free(pool.get(), middle[i]);
    for (size_t i = 1; i < middle.size(); i += 2) {
        // Until the middle chunk's last block returns, the total still counts three chunks of 16,
        // the newest only half used.
        EXPECT_EQ(pool_total_blocks(pool.get()), 48);
        pool_free(pool.get(), middle[i]);
    }
    // 48 - 16: the middle chunk is gone while the other two, still holding blocks, stay.
    EXPECT_EQ(pool_total_blocks(pool.get()), 32);
    EXPECT_EQ(pool_chunk_count(pool.get()), 2);
    free_all(pool.get(), chunks[0]);
    free_all(pool.get(), chunks[2]);
    EXPECT_EQ(pool_total_blocks(pool.get()), 0);
    EXPECT_EQ(pool_chunk_count(pool.get()), 0);
}

TEST(BlockPool, ChunkSizeFollowsTheTotalAsThePoolShrinks) {
    PoolPtr pool(create_block_pool(28, 16, 256, POOL_PRIVATE));
    // 1024 blocks: 32 chunks of 16 reach a total of 512, then larger chunks follow.
    auto chunks = allocate_by_chunk(pool.get(), 1024);
    // Drops whole chunks, newest first, while the total is 512 or more; at exactly 512 one more
    // chunk of 16 goes, which leaves 496.
    while (pool_total_blocks(pool.get()) >= 512) {
        free_all(pool.get(), chunks.back());
        chunks.pop_back();
    }
    ASSERT_EQ(pool_total_blocks(pool.get()), 496);  // 31 chunks of 16 kept
    auto more = allocate_by_chunk(pool.get(), 1);
    EXPECT_EQ(pool_total_blocks(pool.get()), 496 + 16);  // back below 512: a chunk of 16 again, not 32
    // more[0] holds the new chunk's only allocated block, so freeing it drops that chunk.
    free_all(pool.get(), more[0]);
    for (const auto& chunk : chunks) free_all(pool.get(), chunk);
    EXPECT_EQ(pool_total_blocks(pool.get()), 0);
}

TEST(BlockPool, AFreedBlockIsReusedBeforeTheChunkGrows) {
    PoolPtr pool(create_block_pool(28, 16, 256, POOL_PRIVATE));
    auto chunks = allocate_by_chunk(pool.get(), 16);  // one full chunk
    ASSERT_EQ(pool_chunk_count(pool.get()), 1);
    // Index 5 lies inside the chunk, so the reuse does not depend on the freed block being the
    // last one handed out.
    void* freed = chunks[0][5];
    pool_free(pool.get(), freed);
    EXPECT_EQ(pool_allocate(pool.get()), freed);
    EXPECT_EQ(pool_chunk_count(pool.get()), 1);
    // chunks[0] still lists the reused block at index 5, so this returns all 16 blocks and the
    // chunk goes.
    free_all(pool.get(), chunks[0]);
    EXPECT_EQ(pool_chunk_count(pool.get()), 0);
}

TEST(BlockPool, BlocksAreAlignedAndDoNotOverlap) {
    // 5, 12 and 28 are not multiples of 8 and expect 4-byte alignment; 40 expects 8.
    for (int32_t size : {5, 12, 28, 40}) {
        // With a maximum chunk of 64 blocks, 100 blocks span more than one chunk, so overlap is
        // checked across chunks too.
        PoolPtr pool(create_block_pool(size, 4, 64, POOL_PRIVATE));
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < 100; ++i) blocks.push_back(static_cast<unsigned char*>(pool_allocate(pool.get())));
        // every block filled to its full size with its own byte
        for (size_t i = 0; i < blocks.size(); ++i) std::memset(blocks[i], int(i), size_t(size));
        for (size_t i = 0; i < blocks.size(); ++i) {
            uintptr_t address = reinterpret_cast<uintptr_t>(blocks[i]);
            EXPECT_EQ(address % (size % 8 == 0 ? 8 : 4), 0u) << "size " << size;
            // Checked only after every block is written: an overlap would let a later block's
            // memset change an earlier one's bytes, and i stays below 100, so each block's byte
            // differs.
            for (int32_t b = 0; b < size; ++b) ASSERT_EQ(blocks[i][b], (unsigned char)i) << "size " << size;
        }
        for (size_t i = 0; i < blocks.size(); i += 3) pool_free(pool.get(), blocks[i]);  // the rest go with the pool
    }
}

TEST(BlockPool, ClearFreesEveryChunkAndThePoolStartsAgain) {
    // Limits of 128 and 1024; after the clear the total is back at 0, so the first allocation
    // opens a chunk of the 128 minimum.
    PoolPtr pool(create_block_pool(12, 128, 1024, POOL_PRIVATE));
    // The groups are dropped; pool_clear takes back every block with its chunk.
    allocate_by_chunk(pool.get(), 1000);
    pool_clear(pool.get());
    EXPECT_EQ(pool_total_blocks(pool.get()), 0);
    EXPECT_EQ(pool_chunk_count(pool.get()), 0);
    EXPECT_NE(pool_allocate(pool.get()), nullptr);
    EXPECT_EQ(pool_total_blocks(pool.get()), 128);
}

TEST(BlockPool, SharedPoolsAreCountedByReference) {
    // a and b differ in block size and chunk limits but round to the same stride with the same
    // flags, so the second call returns the first pool.
    BlockPool* a = create_block_pool(28, 16, 256, POOL_SHARED | POOL_PRIVATE);
    BlockPool* b = create_block_pool(27, 32, 512, POOL_SHARED | POOL_PRIVATE);  // same stride 32
    BlockPool* other_stride = create_block_pool(40, 16, 256, POOL_SHARED | POOL_PRIVATE);
    // Same stride, but POOL_LOCKED in place of POOL_PRIVATE gives a separate pool; the pool made
    // without POOL_SHARED is not matched either.
    BlockPool* other_flags = create_block_pool(28, 16, 256, POOL_SHARED | POOL_LOCKED);
    BlockPool* private_one = create_block_pool(28, 16, 256, POOL_PRIVATE);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other_stride);
    EXPECT_NE(a, other_flags);
    EXPECT_NE(a, private_one);
    void* block = pool_allocate(a);
    destroy_block_pool(b);  // one reference left: the pool and its block stay
    // Writing the block after b is destroyed lets AddressSanitizer confirm that its memory is
    // still live.
    std::memset(block, 0xAB, 28);
    pool_free(a, block);
    destroy_block_pool(a);
    // Both references are gone; a shared pool asked for now starts with no blocks.
    BlockPool* fresh = create_block_pool(28, 16, 256, POOL_SHARED | POOL_PRIVATE);
    EXPECT_EQ(pool_total_blocks(fresh), 0);
    pool_allocate(fresh);  // freed with the pool's last reference (ASan checks the leak)
    destroy_block_pool(fresh);
    destroy_block_pool(other_stride);
    destroy_block_pool(other_flags);
    destroy_block_pool(private_one);
}

TEST(BlockPool, LockedPoolServesSeveralThreads) {
    // Size 12 gives a 16-byte stride, so words 0 to 2 are payload; each thread writes its id to
    // word 0 and the round to word 2.
    PoolPtr pool(create_block_pool(12, 16, 256, POOL_LOCKED));
    std::vector<std::thread> threads;
    std::atomic<int> damaged{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            std::vector<int32_t*> mine;
            for (int round = 0; round < 2000; ++round) {
                auto* block = static_cast<int32_t*>(pool_allocate(pool.get()));
                block[0] = t;
                block[2] = round;
                mine.push_back(block);
                // Every third round (2, 5, 8, ...) checks that all held blocks still carry this
                // thread's id and then returns them; another thread could change an id only if it
                // had been handed a block that is still held.
                if (round % 3 == 2) {
                    for (int32_t* held : mine)
                        if (held[0] != t) damaged++;
                    for (int32_t* held : mine) pool_free(pool.get(), held);
                    mine.clear();
                }
            }
            // The loop ends after rounds 1998 and 1999, whose blocks are still held and are freed
            // here.
            for (int32_t* held : mine) pool_free(pool.get(), held);
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(damaged, 0);
    // Every block is back, so every chunk has gone as well.
    EXPECT_EQ(pool_total_blocks(pool.get()), 0);
}

namespace {
// Thread count, which is also the latch count the initialiser waits for.
constexpr int ONCE_THREADS = 6;
std::atomic<int> g_once_calls{0};
std::atomic<int> g_once_finished{0};
// Points at the test's stack latch while the test runs and is reset afterwards, so nothing refers
// to it once the test returns.
std::latch* g_all_entered = nullptr;
// Holds until every thread has come to run_once, so the others surely call
// it while the initialiser is still running.
void held_initialiser() {
    g_once_calls++;
    g_all_entered->wait();
    g_once_finished = 1;
}
}  // namespace

TEST(RunOnce, RunsOnceAndLateCallersWaitUntilItHasRun) {
    // run_once's flag starts at 0; the test expects 2 once the initialiser has run.
    volatile int32_t flag = 0;
    // Globals keep their values across repeated runs of the test, so they start from zero each
    // time.
    g_once_calls = 0, g_once_finished = 0;
    std::latch all_entered(ONCE_THREADS);
    g_all_entered = &all_entered;
    std::atomic<int> saw_unfinished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < ONCE_THREADS; ++t)
        threads.emplace_back([&] {
            // Counting down before run_once keeps the initialiser waiting until all six threads
            // have started.
            all_entered.count_down();
            run_once(&flag, held_initialiser);
            // A caller let through before the initialiser set g_once_finished would be counted
            // here.
            if (g_once_finished == 0) saw_unfinished++;
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(g_once_calls, 1);
    EXPECT_EQ(saw_unfinished, 0);
    EXPECT_EQ(flag, 2);
    // A call after completion must not run the initialiser again.
    run_once(&flag, held_initialiser);
    EXPECT_EQ(g_once_calls, 1);
    g_all_entered = nullptr;
}
