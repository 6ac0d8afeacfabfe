// Heaps: private, growable memory pools. Destroying a heap frees every block
// it handed out, so the runtime's stop sequence releases all memory at once.
#pragma once
#include <cstddef>

struct Heap;

Heap* create_heap(size_t initial_size);                 // new empty heap; null if out of memory
void destroy_heap(Heap* heap);                          // frees the heap and every block it gave out
void* heap_alloc(Heap* heap, size_t size);              // zero-filled block, or null
void* heap_realloc(Heap* heap, void* block, size_t size);  // grows or shrinks; new bytes are zero; null block allocates
void heap_free(Heap* heap, void* block);                // null is ignored
size_t heap_block_count(const Heap* heap);              // blocks currently handed out

Heap* main_heap();                                      // the runtime's main heap (null while stopped)
Heap* string_heap();                                    // the heap of string variables (null while stopped)
void set_main_heap(Heap* heap);                         // used by the runtime's start and stop
void set_string_heap(Heap* heap);
