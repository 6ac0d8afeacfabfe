#include <cstring>

#include "runtime/base/arrays_parts.h"
#include "runtime/base/heap.h"

// The header sits in front of the first element; its size keeps the elements
// on the heap's 16-byte alignment.

namespace {

constexpr int64_t MAX_ARRAY_BYTES = int64_t(1) << 31;
constexpr size_t HEADER_BYTES = (sizeof(DynArray) + 15) & ~size_t(15);

void* owner_value(void* owner) {
    void* value = nullptr;
    if (owner) std::memcpy(&value, owner, sizeof(value));
    return value;
}

void free_texts(void* first, const DynArray* header) {
    if (!header->layout) return;
    for (int32_t i = 0; i < header->count; ++i)
        for (const int32_t* entry = header->layout; *entry >= 0; ++entry)
            free_string(reinterpret_cast<StringVar*>(element_at(first, i) + *entry));
}

}  // namespace

DynArray* header_of(void* first) {
    return first ? reinterpret_cast<DynArray*>(static_cast<char*>(first) - HEADER_BYTES) : nullptr;
}

const DynArray* array_header(const void* first) { return header_of(const_cast<void*>(first)); }

char* element_at(void* first, int32_t index) {
    return static_cast<char*>(first) + int64_t(index) * header_of(first)->element_size;
}

bool layout_acceptable(const int32_t* layout, int32_t element_size) {
    if (!layout) return true;
    for (int32_t i = 0; i <= MAX_LAYOUT_TEXTS; ++i) {
        if (layout[i] == LAYOUT_END) return true;
        if (i == MAX_LAYOUT_TEXTS || layout[i] < 0 || layout[i] % int32_t(alignof(StringVar)) != 0 ||
            int64_t(layout[i]) + int64_t(sizeof(StringVar)) > element_size)
            return false;
        for (int32_t j = 0; j < i; ++j)
            if (layout[j] == layout[i]) return false;  // one text freed twice
    }
    return false;
}

bool layouts_equal(const int32_t* a, const int32_t* b) {
    if (!a || !b) return a == b || (a ? *a : *b) == LAYOUT_END;
    for (; *a == *b; ++a, ++b)
        if (*a == LAYOUT_END) return true;
    return false;
}

void set_owner(void* owner, void* first) {
    if (owner) std::memcpy(owner, &first, sizeof(first));
}

void* allocate_array(int32_t element_size, int32_t count, int32_t type_code, const int32_t* layout, void* owner) {
    if (element_size < 0 || count < 0 || int64_t(element_size) * count > MAX_ARRAY_BYTES) return nullptr;
    if (!layout_acceptable(layout, element_size)) return nullptr;
    free_array(owner_value(owner));
    auto* header = static_cast<DynArray*>(heap_alloc(main_heap(), HEADER_BYTES + size_t(element_size) * size_t(count)));
    if (!header) return nullptr;
    *header = DynArray{1, element_size, layout, owner, count, type_code};
    void* first = reinterpret_cast<char*>(header) + HEADER_BYTES;
    set_owner(owner, first);
    return first;
}

void* allocate_array_dims(int32_t dimension_count, int32_t* sizes, int32_t element_size, int32_t type_code,
                          const int32_t* layout, void* owner) {
    if (dimension_count < 1 || !sizes) return nullptr;
    int64_t total = 1;
    for (int32_t d = 0; d < dimension_count; ++d) {
        if (sizes[d] < 0) return nullptr;
        total *= sizes[d];
        if (total * element_size > MAX_ARRAY_BYTES) return nullptr;
    }
    void* first = allocate_array(element_size, int32_t(total), type_code, layout, owner);
    if (!first) return nullptr;
    header_of(first)->dimension_count = dimension_count;
    int32_t stride = 1;  // each size becomes the product of the sizes after it
    for (int32_t d = dimension_count - 1; d >= 0; --d) {
        int32_t size = sizes[d];
        sizes[d] = stride;
        stride *= size;
    }
    return first;
}

void free_array(void* first) {
    DynArray* header = header_of(first);
    if (!header) return;
    free_texts(first, header);
    if (owner_value(header->owner) == first) set_owner(header->owner, nullptr);
    heap_free(main_heap(), header);
}
