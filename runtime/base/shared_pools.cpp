/*
 * create_block_pool sends POOL_SHARED requests to obtain_shared_pool and all others straight to a
 * private pool. Under the list lock, obtain_shared_pool either reuses an entry whose pool matches
 * or enters a new private pool with one reference. Each shared pool points back to its entry,
 * which is how destroy_block_pool tells the two kinds apart. drop_shared_pool frees the entry and
 * the pool only when the last reference goes.
 */
#include <cstdlib>
#include <mutex>
#include <new>

#include "runtime/base/block_pool_parts.h"

// Pools created with POOL_SHARED are kept in one process-wide list, made on
// first use and guarded by its own lock; callers asking for the same stride
// and flags get the same pool, counted by references.

struct SharedPoolEntry {
    SharedPoolEntry* next;
    SharedPoolEntry* prev;
    BlockPool* pool;
    int32_t references;
};

namespace {

struct SharedPoolList {
    std::mutex lock;
    SharedPoolEntry* head = nullptr;
};

SharedPoolList* g_shared_pools = nullptr;
volatile int32_t g_shared_pools_once = 0;

void create_shared_list() { g_shared_pools = new (std::nothrow) SharedPoolList; }

// Callers hold the list lock. Matching is on the rounded stride rather than the requested size, so
// sizes that round to one stride share a pool; a later caller's min_blocks and max_blocks are
// ignored.
SharedPoolEntry* find_shared(int32_t stride, int32_t flags) {
    for (SharedPoolEntry* entry = g_shared_pools->head; entry; entry = entry->next)
        if (entry->pool->stride == stride && entry->pool->flags == flags) return entry;
    return nullptr;
}

BlockPool* enter_new_shared(int32_t block_size, int32_t min_blocks, int32_t max_blocks, int32_t flags) {
    auto* entry = static_cast<SharedPoolEntry*>(std::calloc(1, sizeof(SharedPoolEntry)));
    if (!entry) return nullptr;
    BlockPool* pool = create_private_pool(block_size, min_blocks, max_blocks, flags);
    if (!pool) {
        std::free(entry);
        return nullptr;
    }
    *entry = SharedPoolEntry{g_shared_pools->head, nullptr, pool, 1};
    if (entry->next) entry->next->prev = entry;
    g_shared_pools->head = entry;
    pool->shared = entry;
    return pool;
}

BlockPool* obtain_shared_pool(int32_t block_size, int32_t min_blocks, int32_t max_blocks, int32_t flags) {
    // run_once makes only one of several concurrent first callers create the list.
    run_once(&g_shared_pools_once, create_shared_list);
    // The list stays null when creating it failed, and then no shared pool can be made.
    if (!g_shared_pools) return nullptr;
    std::lock_guard<std::mutex> guard(g_shared_pools->lock);
    int32_t header_bytes = 0;
    if (SharedPoolEntry* entry = find_shared(stride_for(block_size, &header_bytes), flags)) {
        entry->references++;
        return entry->pool;
    }
    return enter_new_shared(block_size, min_blocks, max_blocks, flags);
}

void drop_shared_pool(BlockPool* pool) {
    std::lock_guard<std::mutex> guard(g_shared_pools->lock);
    SharedPoolEntry* entry = pool->shared;
    // Other holders remain, so the pool is kept.
    if (--entry->references > 0) return;
    if (entry->prev) entry->prev->next = entry->next;
    else g_shared_pools->head = entry->next;
    if (entry->next) entry->next->prev = entry->prev;
    std::free(entry);
    free_private_pool(pool);
}

}  // namespace

BlockPool* create_block_pool(int32_t block_size, int32_t min_blocks, int32_t max_blocks, int32_t flags) {
    if (flags & POOL_SHARED) return obtain_shared_pool(block_size, min_blocks, max_blocks, flags);
    return create_private_pool(block_size, min_blocks, max_blocks, flags);
}

void destroy_block_pool(BlockPool* pool) {
    if (!pool) return;
    if (pool->shared) drop_shared_pool(pool);
    else free_private_pool(pool);
}
