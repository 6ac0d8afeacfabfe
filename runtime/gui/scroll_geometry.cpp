#include "runtime/gui/scroll_geometry.h"

#include <algorithm>

#include "runtime/gui/gui.h"

int32_t scroll_border(int32_t flags) {
    if (flags & SCROLL_THIN_BORDER) return 2;
    if (flags & SCROLL_RAISED_FRAME) return 6;
    if (flags & SCROLL_STATIC_EDGE) return 2;
    if (flags & SCROLL_NO_BORDER) return 0;
    return 4;
}

ScrollGeometry scroll_geometry(int32_t view_width, int32_t view_height, int32_t inner_width, int32_t inner_height,
                               int32_t border, int32_t bar_thickness) {
    int32_t visible_x = std::max(view_width - border, 0);
    int32_t visible_y = std::max(view_height - border, 0);
    bool bar_x = inner_width > visible_x;
    if (bar_x) visible_y = std::max(visible_y - bar_thickness, 0);
    bool bar_y = inner_height > visible_y;
    if (bar_y) {
        visible_x = std::max(visible_x - bar_thickness, 0);
        if (!bar_x && inner_width > visible_x) {   // the vertical bar made the horizontal one needed
            bar_x = true;
            visible_y = std::max(visible_y - bar_thickness, 0);
        }
    }
    return ScrollGeometry{visible_x, visible_y, bar_x, bar_y, std::max(inner_width - visible_x, 0),
                          std::max(inner_height - visible_y, 0)};
}

int32_t clamp_scroll(int32_t position, int32_t maximum) { return std::clamp(position, 0, std::max(maximum, 0)); }

int32_t canvas_offset(int32_t position, int32_t inner, int32_t page, bool centre) {
    if (centre && inner < page) return (page - inner) / 2;
    return -position;
}
