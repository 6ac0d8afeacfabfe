#include <cstdlib>
#include <cstring>
#include <new>

#include "runtime/base/block_pool_parts.h"

// Block layout: [header word][payload], `stride` bytes apart. The 32-bit
// header word just before each payload holds, while the block is handed out,
// the payload's offset from its chunk (so the chunk is found from the block),
// and while the block is free, the offset of the next free payload (0 = end).
// An offset and not an address, so the word stays 32 bits on 64-bit machines.

namespace {

constexpr int32_t MAX_CHUNK_BYTES = 1 << 30;

int32_t first_payload(int32_t header_bytes) {
    int32_t raw = int32_t(sizeof(PoolChunk)) + header_bytes;
    return (raw + 7) & ~7;
}

uint32_t read_word(const char* payload) {
    uint32_t word;
    std::memcpy(&word, payload - 4, 4);
    return word;
}

void write_word(char* payload, uint32_t word) { std::memcpy(payload - 4, &word, 4); }

char* payload_at(PoolChunk* chunk, uint32_t offset) { return reinterpret_cast<char*>(chunk) + offset; }

void link_head(PoolChunk** list, PoolChunk* chunk) {
    chunk->prev = nullptr;
    chunk->next = *list;
    if (*list) (*list)->prev = chunk;
    *list = chunk;
}

void unlink(PoolChunk** list, PoolChunk* chunk) {
    if (chunk->prev) chunk->prev->next = chunk->next;
    else *list = chunk->next;
    if (chunk->next) chunk->next->prev = chunk->prev;
    chunk->next = chunk->prev = nullptr;
}

bool chunk_full(const PoolChunk* chunk) { return chunk->free_count == 0 && chunk->used == chunk->count; }

// About a sixteenth of the pool, in steps of 16 blocks, between min and max.
int32_t next_chunk_blocks(const BlockPool* pool) {
    int32_t count = (pool->total / 16) & ~15;
    if (count < pool->min_blocks) return pool->min_blocks;
    return count > pool->max_blocks ? pool->max_blocks : count;
}

PoolChunk* allocate_chunk(const BlockPool* pool, int32_t count) {
    size_t bytes = size_t(first_payload(pool->header_bytes) - pool->header_bytes) + size_t(count) * size_t(pool->stride);
    auto* chunk = static_cast<PoolChunk*>(std::malloc(bytes));
    if (!chunk) return nullptr;
    *chunk = PoolChunk{nullptr, nullptr, nullptr, count, 0, 0};
    return chunk;
}

// Hands out the chunk's next block and stamps its header word with the way back.
char* take_block(BlockPool* pool, PoolChunk* chunk) {
    char* payload;
    if (chunk->free_head) {
        payload = chunk->free_head;
        uint32_t next = read_word(payload);
        chunk->free_head = next ? payload_at(chunk, next) : nullptr;
        chunk->free_count--;
    } else {
        payload = payload_at(chunk, uint32_t(first_payload(pool->header_bytes) + chunk->used * pool->stride));
        chunk->used++;
    }
    write_word(payload, uint32_t(payload - reinterpret_cast<char*>(chunk)));
    return payload;
}

void* allocate_from_new_chunk(BlockPool* pool) {
    int32_t count = next_chunk_blocks(pool);
    PoolChunk* chunk = allocate_chunk(pool, count);
    if (!chunk && count > 1) chunk = allocate_chunk(pool, count = 1);
    if (!chunk) return nullptr;
    pool->total += count;
    char* payload = take_block(pool, chunk);
    link_head(chunk_full(chunk) ? &pool->full : &pool->partial, chunk);
    return payload;
}

void* allocate_unlocked(BlockPool* pool) {
    PoolChunk* chunk = pool->partial;
    if (!chunk) return allocate_from_new_chunk(pool);
    char* payload = take_block(pool, chunk);
    if (chunk_full(chunk)) {
        unlink(&pool->partial, chunk);
        link_head(&pool->full, chunk);
    }
    return payload;
}

void free_unlocked(BlockPool* pool, void* block) {
    auto* payload = static_cast<char*>(block);
    auto* chunk = reinterpret_cast<PoolChunk*>(payload - read_word(payload));
    bool was_full = chunk_full(chunk);
    write_word(payload, chunk->free_head ? uint32_t(chunk->free_head - reinterpret_cast<char*>(chunk)) : 0);
    chunk->free_head = payload;
    chunk->free_count++;
    if (chunk->free_count == chunk->used) {
        unlink(was_full ? &pool->full : &pool->partial, chunk);
        pool->total -= chunk->count;
        std::free(chunk);
    } else if (was_full) {
        unlink(&pool->full, chunk);
        link_head(&pool->partial, chunk);
    }
}

void free_list(PoolChunk* chunk) {
    while (chunk) {
        PoolChunk* next = chunk->next;
        std::free(chunk);
        chunk = next;
    }
}

void clear_unlocked(BlockPool* pool) {
    free_list(pool->full);
    free_list(pool->partial);
    pool->full = pool->partial = nullptr;
    pool->total = 0;
}

// Runs fn on the pool under its lock when it has one.
template <typename Fn>
auto with_lock(BlockPool* pool, Fn fn) {
    if (!pool->lock) return fn();
    std::lock_guard<std::mutex> guard(*pool->lock);
    return fn();
}

}  // namespace

// Sizes that are multiples of 4 get a 4-byte header word; others are rounded
// up to 4 first. Sizes that are multiples of 8 may hold 8-byte fields, so they
// get 8 header bytes (the word in the upper half) to keep every payload on an
// 8-byte boundary.
int32_t stride_for(int32_t block_size, int32_t* header_bytes) {
    int32_t rounded = (block_size + 3) & ~3;
    *header_bytes = (block_size > 0 && block_size % 8 == 0) ? 8 : 4;
    return rounded + *header_bytes;
}

BlockPool* create_private_pool(int32_t block_size, int32_t min_blocks, int32_t max_blocks, int32_t flags) {
    if (block_size < 0 || block_size > MAX_CHUNK_BYTES) return nullptr;
    if (min_blocks < 1) min_blocks = 1;
    if (max_blocks < min_blocks) max_blocks = min_blocks;
    int32_t header_bytes = 0;
    int32_t stride = stride_for(block_size, &header_bytes);
    if (int64_t(max_blocks) * stride > MAX_CHUNK_BYTES) return nullptr;
    auto* pool = static_cast<BlockPool*>(std::calloc(1, sizeof(BlockPool)));
    if (!pool) return nullptr;
    *pool = BlockPool{nullptr, nullptr, nullptr, 0, stride, min_blocks, max_blocks, header_bytes, flags, nullptr};
    if ((flags & 3) == POOL_LOCKED) {
        pool->lock = new (std::nothrow) std::mutex;
        if (!pool->lock) {
            std::free(pool);
            return nullptr;
        }
    }
    return pool;
}

void free_private_pool(BlockPool* pool) {
    clear_unlocked(pool);
    delete pool->lock;
    std::free(pool);
}

void* pool_allocate(BlockPool* pool) {
    if (!pool) return nullptr;
    return with_lock(pool, [&] { return allocate_unlocked(pool); });
}

void pool_free(BlockPool* pool, void* block) {
    if (!pool || !block) return;
    with_lock(pool, [&] { free_unlocked(pool, block); });
}

void pool_clear(BlockPool* pool) {
    if (!pool) return;
    with_lock(pool, [&] { clear_unlocked(pool); });
}

int32_t pool_stride(const BlockPool* pool) { return pool ? pool->stride : 0; }

int32_t pool_total_blocks(const BlockPool* pool) { return pool ? pool->total : 0; }

int32_t pool_chunk_count(const BlockPool* pool) {
    if (!pool) return 0;
    int32_t count = 0;
    for (PoolChunk* chunk = pool->full; chunk; chunk = chunk->next) count++;
    for (PoolChunk* chunk = pool->partial; chunk; chunk = chunk->next) count++;
    return count;
}
