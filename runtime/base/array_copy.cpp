#include <cstring>

#include "runtime/base/arrays_parts.h"

namespace {

bool same_shape(const DynArray* a, const DynArray* b) {
    return a->dimension_count == b->dimension_count && a->count == b->count && a->element_size == b->element_size &&
           layouts_equal(a->layout, b->layout);
}

// Byte copy of the element, except that each text gets its own copy in the
// destination's variable instead of sharing the source's block.
void copy_element(char* to, const char* from, int32_t size, const int32_t* layout) {
    if (!layout || *layout == LAYOUT_END) {
        std::memcpy(to, from, size_t(size));
        return;
    }
    StringVar kept[MAX_LAYOUT_TEXTS];  // the destination's own text blocks, reused
    int32_t n = 0;
    for (const int32_t* entry = layout; *entry >= 0; ++entry) std::memcpy(&kept[n++], to + *entry, sizeof(StringVar));
    std::memcpy(to, from, size_t(size));
    n = 0;
    for (const int32_t* entry = layout; *entry >= 0; ++entry) {
        StringVar source_text;
        std::memcpy(&source_text, from + *entry, sizeof(StringVar));
        assign_string(&kept[n], source_text);
        std::memcpy(to + *entry, &kept[n++], sizeof(StringVar));
    }
}

}  // namespace

int32_t copy_array(const void* source, void* destination, int32_t reallocate) {
    const DynArray* from = array_header(source);
    if (!from || source == destination) return from ? 1 : 0;
    if (reallocate) {
        const DynArray* old = array_header(destination);
        if (!old || !old->owner) return 0;
        destination = allocate_array(from->element_size, from->count, from->type_code, from->layout, old->owner);
        if (!destination) return 0;
        header_of(destination)->dimension_count = from->dimension_count;
    }
    const DynArray* to = array_header(destination);
    if (!to || !same_shape(from, to)) return 0;
    for (int32_t i = 0; i < from->count; ++i)
        copy_element(element_at(destination, i), element_at(const_cast<void*>(source), i), from->element_size, from->layout);
    return 1;
}
