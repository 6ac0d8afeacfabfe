#include <QApplication>
#include <QMouseEvent>

#include "runtime/gui/gui_internal.h"
#include "runtime/gui/mouse_gestures.h"

int32_t gesture_of(MouseGestures* gestures, const QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const bool left = event->button() == Qt::LeftButton;
    const bool right = event->button() == Qt::RightButton;
    MouseAction action;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!left) return GESTURE_NONE;
        action = MouseAction::LEFT_PRESS;
        break;
    case QEvent::MouseButtonRelease:
        if (!left && !right) return GESTURE_NONE;
        action = left ? MouseAction::LEFT_RELEASE : MouseAction::RIGHT_RELEASE;
        break;
    case QEvent::MouseButtonDblClick:
        if (!left && !right) return GESTURE_NONE;
        action = left ? MouseAction::LEFT_DOUBLE : MouseAction::RIGHT_DOUBLE;
        break;
    case QEvent::MouseMove:
        action = MouseAction::MOVE;
        break;
    default:
        return GESTURE_NONE;
    }
    return mouse_gesture(gestures, action, at.x(), at.y(), QApplication::startDragDistance());
}
