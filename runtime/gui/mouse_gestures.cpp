#include "runtime/gui/mouse_gestures.h"

#include <cstdlib>

#include "runtime/gui/gui.h"

int32_t mouse_gesture(MouseGestures* g, MouseAction action, int32_t x, int32_t y, int32_t drag_distance) {
    switch (action) {
    case MouseAction::LEFT_PRESS:
        *g = MouseGestures{1, 0, g->right_double, x, y};
        return GESTURE_NONE;
    case MouseAction::MOVE:
        if (!g->left_down || (std::abs(x - g->press_x) <= drag_distance && std::abs(y - g->press_y) <= drag_distance))
            return GESTURE_NONE;
        g->left_down = 0;
        return EVENT_TYPE_DRAG_START;
    case MouseAction::LEFT_RELEASE: {
        const bool click = g->left_down && !g->after_double;
        g->left_down = 0;
        g->after_double = 0;
        return click ? EVENT_TYPE_CLICK : GESTURE_NONE;
    }
    case MouseAction::LEFT_DOUBLE:
        *g = MouseGestures{1, 1, g->right_double, x, y};
        return EVENT_TYPE_DOUBLE_CLICK;
    case MouseAction::RIGHT_DOUBLE:
        g->right_double = 1;
        return GESTURE_NONE;
    case MouseAction::RIGHT_RELEASE: {
        const bool ends_double = g->right_double != 0;
        g->right_double = 0;
        return ends_double ? EVENT_TYPE_RIGHT_DOUBLE_CLICK : EVENT_TYPE_RIGHT_CLICK;
    }
    }
    return GESTURE_NONE;
}
