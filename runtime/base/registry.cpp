/*
 * Keeps numbered records for one object kind. Static numbers index a growable slot table whose
 * records stay allocated and are zero-filled for reuse. DYNAMIC_NUMBER requests get a record
 * placed behind a DynamicLink in a doubly linked list, with a negative id counting down from -2.
 * lookup_object returns a record only while its first bytes are non-zero. release_all_objects
 * walks the statics, then the dynamics, through cursor fields that release_object adjusts, so a
 * callback may free the record being visited.
 */
#include "runtime/base/registry.h"

#include <cstring>

#include "runtime/base/heap.h"

// A dynamic record is preceded by its list link. Dynamic numbers are negative
// ids below -1: disjoint from static numbers however far the slot table grows,
// and checked against the live list, so a stale or made-up number is rejected.
struct DynamicLink {
    DynamicLink* older;
    DynamicLink* newer;
    int32_t id;
    int32_t pad;
    // the record follows, 16-byte aligned
};
static_assert(sizeof(DynamicLink) % 16 == 0 || sizeof(DynamicLink) == 24);

namespace {
// The record starts 16-byte aligned behind the link: with 8-byte pointers the link is 24 bytes,
// and (24 + 15) & ~15 gives 32.
constexpr size_t LINK_SIZE = (sizeof(DynamicLink) + 15) & ~size_t(15);

void* record_of(DynamicLink* link) { return reinterpret_cast<char*>(link) + LINK_SIZE; }

// Reads only the first min(record_size, 8) bytes, so a record shorter than a pointer is not
// overread; a null record counts as dead.
bool record_live(ObjectRegistry* registry, const void* record) {
    if (!record) return false;
    uintptr_t first = 0;
    std::memcpy(&first, record, registry->record_size < 8 ? size_t(registry->record_size) : sizeof(first));
    return first != 0;
}

DynamicLink* find_dynamic(ObjectRegistry* registry, int32_t number) {
    // Numbers from -1 up are never dynamic ids, so the list is not searched for them.
    if (number >= -1) return nullptr;
    for (DynamicLink* link = registry->dynamic_newest; link; link = link->older)
        if (link->id == number) return link;
    return nullptr;
}

bool grow_slots(ObjectRegistry* registry, int32_t new_capacity) {
    auto** slots = static_cast<void**>(
        heap_realloc(main_heap(), registry->slots, size_t(new_capacity) * sizeof(void*)));
    if (!slots) return false;
    registry->slots = slots;  // heap_realloc zero-fills the added slots
    registry->capacity = new_capacity;
    return true;
}
}  // namespace

ObjectRegistry* create_registry(int32_t record_size, int32_t growth_step, ReleaseCallback release) {
    auto* registry = static_cast<ObjectRegistry*>(heap_alloc(main_heap(), sizeof(ObjectRegistry)));
    if (!registry) return nullptr;
    registry->record_size = record_size;
    registry->growth_step = growth_step > 0 ? growth_step : 1;
    registry->release = release;
    // -1 is DYNAMIC_NUMBER itself, so ids start one below it.
    registry->next_dynamic_id = -2;
    if (!grow_slots(registry, registry->growth_step)) return nullptr;
    return registry;
}

void* obtain_object(ObjectRegistry* registry, int32_t number) {
    // Numbers below -1 are dynamic ids, which only the registry hands out; a caller cannot ask for
    // one.
    if (!registry || number < -1) return nullptr;
    if (number == DYNAMIC_NUMBER) {
        auto* link = static_cast<DynamicLink*>(heap_alloc(main_heap(), LINK_SIZE + size_t(registry->record_size)));
        if (!link) return nullptr;
        link->id = registry->next_dynamic_id;
        // After INT32_MIN + 1 has been handed out, the counter restarts at -2, so the subtraction
        // never overflows.
        registry->next_dynamic_id = registry->next_dynamic_id <= INT32_MIN + 1 ? -2 : registry->next_dynamic_id - 1;
        link->older = registry->dynamic_newest;
        if (registry->dynamic_newest) registry->dynamic_newest->newer = link;
        else registry->dynamic_oldest = link;
        registry->dynamic_newest = link;
        return record_of(link);
    }
    // A number past the table grows it to number + growth_step slots: capacity 10, step 10 and
    // number 25 give 35. The sum is formed in 64 bits, so a number near INT32_MAX fails instead of
    // wrapping.
    if (number >= registry->capacity) {
        int64_t wanted = int64_t(number) + registry->growth_step;
        if (wanted > INT32_MAX || !grow_slots(registry, int32_t(wanted))) return nullptr;
    }
    if (void* record = registry->slots[number]) {
        // An object of this number may still exist: its own free operation destroys it.
        if (registry->release) registry->release(number);
        std::memset(record, 0, size_t(registry->record_size));
        return record;
    }
    void* record = heap_alloc(main_heap(), size_t(registry->record_size));
    registry->slots[number] = record;
    return record;
}

void* lookup_object(ObjectRegistry* registry, int32_t number) {
    if (!registry) return nullptr;
    void* candidate = nullptr;
    // Static numbers beyond the table fall through to find_dynamic, which rejects every number
    // from -1 up.
    if (number >= 0 && number < registry->capacity) candidate = registry->slots[number];
    else if (DynamicLink* link = find_dynamic(registry, number)) candidate = record_of(link);
    return record_live(registry, candidate) ? candidate : nullptr;
}

void release_object(ObjectRegistry* registry, int32_t number) {
    if (!registry) return;
    if (number >= 0 && number < registry->capacity) {
        if (void* record = registry->slots[number]) std::memset(record, 0, size_t(registry->record_size));
        return;
    }
    DynamicLink* link = find_dynamic(registry, number);
    if (!link) return;
    // Moves release_all_objects' cursor past a record that a release callback frees, so the walk
    // goes on with the next newer record.
    if (registry->iteration_cursor == link) registry->iteration_cursor = link->newer;
    if (link->older) link->older->newer = link->newer;
    else registry->dynamic_oldest = link->newer;
    if (link->newer) link->newer->older = link->older;
    else registry->dynamic_newest = link->older;
    heap_free(main_heap(), link);
}

void release_all_objects(ObjectRegistry* registry) {
    if (!registry || !registry->release) return;
    // The bound re-reads capacity on each pass, so slots added by a callback that obtains objects
    // are visited too.
    for (registry->iteration_position = 0; registry->iteration_position < registry->capacity;) {
        int32_t number = registry->iteration_position++;
        if (record_live(registry, registry->slots[number])) registry->release(number);
    }
    // Dynamic records are visited oldest first.
    registry->iteration_cursor = registry->dynamic_oldest;
    while (DynamicLink* link = registry->iteration_cursor) {
        registry->iteration_cursor = link->newer;  // advanced first: the callback may free this record
        if (record_live(registry, record_of(link))) registry->release(link->id);
    }
}

int32_t dynamic_number_of(ObjectRegistry* registry, const void* record) {
    // 0 means the record is not dynamic: every dynamic id is -2 or lower.
    if (!registry || !record) return 0;
    for (DynamicLink* link = registry->dynamic_newest; link; link = link->older)
        if (record_of(link) == record) return link->id;
    return 0;
}

void* create_library_state(void** slot, int32_t size, StateInitialiser initialiser) {
    // *slot is written even when the allocation fails, so library_state then yields null.
    void* block = heap_alloc(main_heap(), size_t(size));
    *slot = block;
    if (block && initialiser) initialiser(block);
    return block;
}

void* library_state(void* const* slot) { return *slot; }
