// Numbered object registry: maps the small integers by which the application
// names its windows, gadgets, images, fonts and serial ports to the runtime's
// records, one registry per object kind. Also the per-library state block.
//
// A record's first field is non-zero exactly while its object lives; a record
// whose first field is zero is dead and not found by lookups. Static records
// (numbers 0 and up) stay allocated and are reused; dynamic records are freed
// on release. Records are plain data: the registry zero-fills and copies them.
#pragma once
#include <cstdint>

constexpr int32_t DYNAMIC_NUMBER = -1;

using ReleaseCallback = void (*)(int32_t number);

struct DynamicLink;

struct ObjectRegistry {
    int32_t record_size;
    int32_t growth_step;
    int32_t capacity;
    void** slots;
    DynamicLink* dynamic_newest;   // head of the dynamic list
    DynamicLink* dynamic_oldest;
    ReleaseCallback release;
    int32_t iteration_position;
    DynamicLink* iteration_cursor;
    int32_t next_dynamic_id;       // dynamic numbers count down from -2
};

ObjectRegistry* create_registry(int32_t record_size, int32_t growth_step, ReleaseCallback release);  // in the main heap
void* obtain_object(ObjectRegistry* registry, int32_t number);   // zero-filled record for a new object (releases a previous one)
void* lookup_object(ObjectRegistry* registry, int32_t number);   // live record of this number, or null
void release_object(ObjectRegistry* registry, int32_t number);   // forgets the object (static: zero-fill; dynamic: free)
void release_all_objects(ObjectRegistry* registry);              // release callback for every live object, statics first
int32_t dynamic_number_of(ObjectRegistry* registry, const void* record);  // number of a dynamic record, or 0

template <typename T> T* lookup(ObjectRegistry* registry, int32_t number) {
    return static_cast<T*>(lookup_object(registry, number));
}

// Per-library state block: one zero-filled block per runtime library.
using StateInitialiser = void (*)(void* block);
void* create_library_state(void** slot, int32_t size, StateInitialiser initialiser);  // allocates into *slot, runs the initialiser
void* library_state(void* const* slot);                                             // the library's one block (null while stopped)
