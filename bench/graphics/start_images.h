// The graphics benchmarks' image library: started once per program, on the
// main heap alone, which is all it needs.
#pragma once
#include "runtime/base/heap.h"
#include "runtime/graphics/images.h"

inline void start_images() {
    static const bool started = [] {
        set_main_heap(create_heap(4096));
        start_image_library();
        return true;
    }();
    (void)started;
}
