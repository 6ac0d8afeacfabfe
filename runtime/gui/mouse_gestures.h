// Mouse gestures of image and list gadgets: which gadget event a press,
// release, double-click or move makes. A left press arms a click and a
// drag; moving further than the drag distance while pressed starts a drag
// instead; a right release is a right click unless it ends a right
// double-click.
#pragma once
#include <cstdint>

enum class MouseAction : int32_t { LEFT_PRESS, LEFT_RELEASE, LEFT_DOUBLE, RIGHT_RELEASE, RIGHT_DOUBLE, MOVE };

struct MouseGestures {
    int32_t left_down;     // a left press is held and may still become a click or drag
    int32_t after_double;  // the held left button came with a double-click
    int32_t right_double;  // the next right release ends a right double-click
    int32_t press_x, press_y;
};

constexpr int32_t GESTURE_NONE = -1;

// The gadget event type (EVENT_TYPE_*) the action makes, or GESTURE_NONE.
int32_t mouse_gesture(MouseGestures* gestures, MouseAction action, int32_t x, int32_t y, int32_t drag_distance);
