// Where a new window goes: its outer position and inner size from the
// asked box, the flags, the frame the platform adds, the screen and the
// window to centre on.
#pragma once
#include <cstdint>

struct WindowBox {
    int32_t x, y, width, height;
};

struct WindowFrame {
    int32_t left, top, right, bottom;
};

// x, y of the result are the outer frame's corner, or WINDOW_DEFAULT_POSITION when the
// platform chooses; width and height are the inner size. parent may be null.
WindowBox place_window(WindowBox asked, uint32_t flags, WindowFrame frame, WindowBox screen, const WindowBox* parent);
