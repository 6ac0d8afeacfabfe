// Small helpers over the runtime's gadget operations that the program uses
// everywhere.
#pragma once
#include <cstdint>

#include "runtime/graphics/images.h"
#include "runtime/gui/gui.h"

// The image gadget shows the numbered image.
inline void show_image(int32_t gadget, int32_t image) { set_gadget_state(gadget, intptr_t(image_handle(image))); }
