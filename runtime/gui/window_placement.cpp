#include "runtime/gui/window_placement.h"

#include <algorithm>

#include "runtime/gui/gui.h"

namespace {

// The outer box, centred on the area it is to sit in.
WindowBox centred(WindowBox outer, WindowBox area) {
    outer.x = area.x + (area.width - outer.width) / 2;
    outer.y = area.y + (area.height - outer.height) / 2;
    return outer;
}

}  // namespace

WindowBox place_window(WindowBox asked, uint32_t flags, WindowFrame frame, WindowBox screen, const WindowBox* parent) {
    const int32_t frame_width = frame.left + frame.right;
    const int32_t frame_height = frame.top + frame.bottom;
    WindowBox outer{asked.x, asked.y, asked.width + frame_width, asked.height + frame_height};
    if (flags & WINDOW_CENTRE_SCREEN) {
        outer.width = std::min(outer.width, screen.width);
        outer.height = std::min(outer.height, screen.height);
        outer = centred(outer, screen);
    } else if ((flags & WINDOW_CENTRE_PARENT) && parent) {
        outer = centred(outer, *parent);
        outer.x = std::max(outer.x, 0);
        outer.y = std::max(outer.y, 0);
    } else if (asked.x == WINDOW_DEFAULT_POSITION || asked.y == WINDOW_DEFAULT_POSITION) {
        outer.x = outer.y = WINDOW_DEFAULT_POSITION;
    }
    return WindowBox{outer.x, outer.y, std::max(outer.width - frame_width, 0), std::max(outer.height - frame_height, 0)};
}
