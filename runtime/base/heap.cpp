/*
 * Keeps each heap as a doubly linked list of separately calloc-ed blocks, plus a count of the
 * blocks handed out. Each payload sits right after its BlockHeader. Allocation pushes the block on
 * the head of the list. Free and realloc step back one header from the payload to unlink it, and
 * destroying the heap walks the list. The main and string heaps are plain globals that the
 * runtime's start and stop set.
 */
#include "runtime/base/heap.h"

#include <cstdlib>
#include <cstring>

// Every block carries a header linking it into its heap's list, so that
// destroying the heap can free what callers never gave back.
namespace {
struct BlockHeader {
    BlockHeader* prev;
    BlockHeader* next;
    // The payload size in bytes, so heap_realloc knows where the newly grown part that must be
    // zeroed begins.
    size_t size;
    size_t pad;  // keeps the payload 16-byte aligned
};
static_assert(sizeof(BlockHeader) % 16 == 0);

Heap* g_main_heap = nullptr;
Heap* g_string_heap = nullptr;
}  // namespace

struct Heap {
    BlockHeader* head;
    size_t count;
};

Heap* create_heap(size_t) {
    auto* heap = static_cast<Heap*>(std::calloc(1, sizeof(Heap)));
    return heap;
}

void destroy_heap(Heap* heap) {
    if (!heap) return;
    BlockHeader* block = heap->head;
    while (block) {
        BlockHeader* next = block->next;
        std::free(block);
        block = next;
    }
    std::free(heap);
}

void* heap_alloc(Heap* heap, size_t size) {
    if (!heap) return nullptr;
    // calloc zero-fills the payload and also leaves prev null for the new head.
    auto* block = static_cast<BlockHeader*>(std::calloc(1, sizeof(BlockHeader) + size));
    if (!block) return nullptr;
    block->size = size;
    block->next = heap->head;
    if (heap->head) heap->head->prev = block;
    heap->head = block;
    heap->count++;
    return block + 1;
}

static void unlink_block(Heap* heap, BlockHeader* block) {
    if (block->prev) block->prev->next = block->next;
    else heap->head = block->next;
    if (block->next) block->next->prev = block->prev;
}

void* heap_realloc(Heap* heap, void* payload, size_t size) {
    if (!heap) return nullptr;
    if (!payload) return heap_alloc(heap, size);
    BlockHeader* old_block = static_cast<BlockHeader*>(payload) - 1;
    size_t old_size = old_block->size;
    // The block is unlinked first because realloc may move it, which would leave its neighbours
    // pointing at freed memory. Either way the block is relinked at the head.
    unlink_block(heap, old_block);
    auto* block = static_cast<BlockHeader*>(std::realloc(old_block, sizeof(BlockHeader) + size));
    if (!block) {
        // Relink the untouched old block; the caller keeps it.
        block = old_block;
        block->prev = nullptr;
        block->next = heap->head;
        if (heap->head) heap->head->prev = block;
        heap->head = block;
        return nullptr;
    }
    // For example, growing from 10 bytes to 16 zeroes payload bytes 10 to 15.
    if (size > old_size) std::memset(reinterpret_cast<char*>(block + 1) + old_size, 0, size - old_size);
    block->size = size;
    block->prev = nullptr;
    block->next = heap->head;
    if (heap->head) heap->head->prev = block;
    heap->head = block;
    return block + 1;
}

void heap_free(Heap* heap, void* payload) {
    if (!heap || !payload) return;
    BlockHeader* block = static_cast<BlockHeader*>(payload) - 1;
    unlink_block(heap, block);
    // heap_realloc leaves count unchanged because it replaces one block with one.
    heap->count--;
    std::free(block);
}

size_t heap_block_count(const Heap* heap) { return heap ? heap->count : 0; }

Heap* main_heap() { return g_main_heap; }
Heap* string_heap() { return g_string_heap; }
void set_main_heap(Heap* heap) { g_main_heap = heap; }
void set_string_heap(Heap* heap) { g_string_heap = heap; }
