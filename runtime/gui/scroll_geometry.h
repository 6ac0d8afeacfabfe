// The numbers of a scroll area: which scroll bars show, the visible page in
// each direction and the positions allowed. A page is the view's size less
// its border, less the other scroll bar when that bar is needed.
#pragma once
#include <cstdint>

struct ScrollGeometry {
    int32_t page_x, page_y;       // visible width and height of the canvas
    bool bar_x, bar_y;            // the scroll bars that show
    int32_t max_x, max_y;         // highest positions: inner size - page, at least 0
};

int32_t scroll_border(int32_t flags);   // border thickness of both sides together: 2, 6, 0 or 4
ScrollGeometry scroll_geometry(int32_t view_width, int32_t view_height, int32_t inner_width, int32_t inner_height,
                               int32_t border, int32_t bar_thickness);
int32_t clamp_scroll(int32_t position, int32_t maximum);   // within 0 .. maximum
// Where the canvas's corner sits in the view: -position, or centred when it
// is smaller than the page and centring was asked for.
int32_t canvas_offset(int32_t position, int32_t inner, int32_t page, bool centre);
