// Arrays: the application's dynamic arrays. An array is one main-heap block,
// a DynArray header followed by zero-filled elements; the program holds a
// pointer to the first element in its owner variable, which the array knows
// and clears when it goes. An ElementLayout names the text fields inside an
// element, so freeing and copying handle the texts too.
// Also two file-system helpers: the current directory and file-name checks.
#pragma once
#include <cstdint>

#include "runtime/base/strings.h"

struct DynArray {
    int32_t dimension_count;  // 1 for a one-dimensional array
    int32_t element_size;     // bytes per element
    const int32_t* layout;    // ElementLayout of the element's texts, or null
    void* owner;              // address of the pointer variable that holds the array
    int32_t count;            // total number of elements
    int32_t type_code;        // ARRAY_TYPE_...
};

// ElementLayout: int32 entries ended by LAYOUT_END; an entry >= 0 is the byte
// offset of a StringVar inside the element. Other negative entries (nested
// containers) are not supported: an array with such a layout is refused.
constexpr int32_t LAYOUT_END = -1;
inline constexpr int32_t LAYOUT_TEXT_ELEMENTS[] = {0, LAYOUT_END};  // each element is one text

constexpr int32_t ARRAY_TYPE_TEXT = 8;
constexpr int32_t ARRAY_TYPE_INT32 = 21;

// Frees the owner's array, then allocates count zeroed elements and stores the first in *owner; null on failure.
// The layout must outlive the array. owner is the address of the caller's pointer variable (T**).
void* allocate_array(int32_t element_size, int32_t count, int32_t type_code, const int32_t* layout, void* owner);
// As allocate_array for sizes[0] x sizes[1] x ...; the sizes become the strides of each dimension.
void* allocate_array_dims(int32_t dimension_count, int32_t* sizes, int32_t element_size, int32_t type_code,
                          const int32_t* layout, void* owner);
void free_array(void* first);                     // frees the elements' texts and the block, clears the owner; null ignored
const DynArray* array_header(const void* first);  // the header in front of the first element (null for null)
// Copies source into destination (deep for texts); 0 if their dimensions, counts or element shapes differ.
// With reallocate set, the destination is first allocated anew like the source, through its owner variable.
int32_t copy_array(const void* source, void* destination, int32_t reallocate);

template <typename T>
T* allocate_array(int32_t count, int32_t type_code, const int32_t* layout, T** owner) {
    return static_cast<T*>(allocate_array(int32_t(sizeof(T)), count, type_code, layout, owner));
}

// File system helpers
int32_t current_directory(int32_t position = TEMP_AT_TOP);  // the working directory with a trailing "/" ("" if over 260 characters)
int32_t valid_file_name(const char* text);  // 1 if not empty and free of control characters and " * / : < > ? \ |
