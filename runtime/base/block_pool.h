// Block pool: a fixed-size block allocator that serves many small records
// (queued events, flood-fill spans) from chunks without a heap call per
// record. Chunks grow with the pool to about a sixteenth of its total.
// Also the run-once guard for one-time initialisation.
//
// Stride: the block size rounded up to 4, plus a 4-byte header word (28 bytes
// give 32). Sizes that are multiples of 8 get 8 header bytes instead, so that
// records with pointers or 64-bit fields are 8-byte aligned. Chunks come from
// malloc, so a pool outlives runtime stops until it is destroyed.
#pragma once
#include <cstdint>

struct BlockPool;

constexpr int32_t POOL_LOCKED = 1;   // bits 0-1 equal to 1: the pool has its own lock
constexpr int32_t POOL_PRIVATE = 2;  // a private, unlocked pool (what this program uses)
constexpr int32_t POOL_SHARED = 4;   // share a pool with the same stride and flags

BlockPool* create_block_pool(int32_t block_size, int32_t min_blocks, int32_t max_blocks, int32_t flags);  // null if out of memory
void* pool_allocate(BlockPool* pool);          // one block, or null when no memory is left
void pool_free(BlockPool* pool, void* block);  // gives a block back; a chunk whose blocks are all back is freed
void pool_clear(BlockPool* pool);              // frees every chunk; the total becomes 0
void destroy_block_pool(BlockPool* pool);      // clears and frees a private pool; drops one reference of a shared one
int32_t pool_stride(const BlockPool* pool);    // bytes per block, header word included
int32_t pool_total_blocks(const BlockPool* pool);  // blocks in all chunks
int32_t pool_chunk_count(const BlockPool* pool);   // chunks in both lists

// Runs fn exactly once for this flag (0 = not yet, 1 = running, 2 = done),
// however many callers reach it; late callers wait until it has run.
void run_once(volatile int32_t* flag, void (*fn)());
