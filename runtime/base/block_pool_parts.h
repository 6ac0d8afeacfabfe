// Inside the block pool: the pool and chunk records and the private-pool
// operations that the shared-pool list builds on. Not for callers.
#pragma once
#include <cstdint>
#include <mutex>

#include "runtime/base/block_pool.h"

struct SharedPoolEntry;

// One heap allocation: this header, then `count` blocks of `stride` bytes.
struct PoolChunk {
    PoolChunk* next;
    PoolChunk* prev;
    char* free_head;     // payload of the first block on the free list, or null
    int32_t count;       // blocks in this chunk
    int32_t used;        // blocks handed out so far from the untouched tail
    int32_t free_count;  // blocks on the free list
};

struct BlockPool {
    PoolChunk* full;            // chunks with no block left
    PoolChunk* partial;         // chunks with free or untouched blocks
    SharedPoolEntry* shared;    // entry in the shared-pool list, null when private
    int32_t total;              // blocks in all chunks
    int32_t stride;             // bytes per block, header included
    int32_t min_blocks;
    int32_t max_blocks;
    int32_t header_bytes;       // 4, or 8 for sizes that are multiples of 8 (keeps 8-byte records aligned)
    int32_t flags;
    std::mutex* lock;           // only for pools with their own lock
};

BlockPool* create_private_pool(int32_t block_size, int32_t min_blocks, int32_t max_blocks, int32_t flags);
void free_private_pool(BlockPool* pool);
int32_t stride_for(int32_t block_size, int32_t* header_bytes);
