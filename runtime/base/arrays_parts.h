// Inside the array library: the header of an array and its texts.
#pragma once
#include <cstdint>

#include "runtime/base/arrays.h"

constexpr int32_t MAX_LAYOUT_TEXTS = 64;  // text fields per element

DynArray* header_of(void* first);                          // null for null
char* element_at(void* first, int32_t index);              // the element's bytes
bool layout_acceptable(const int32_t* layout, int32_t element_size);  // distinct text offsets only, each inside the element
bool layouts_equal(const int32_t* a, const int32_t* b);
void set_owner(void* owner, void* first);                  // stores first in the owner variable
