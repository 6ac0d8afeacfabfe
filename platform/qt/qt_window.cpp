#include "platform/qt/qt_window.h"

#include <QApplication>
#include <QBrush>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>

#include "platform/qt/qt_application.h"

namespace platform::qt {
namespace {

const WindowHooks* g_hooks = nullptr;

// Sees every event of the application; reports keyboard and mouse input.
class InputObserver final : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (g_hooks && g_hooks->native_input && receiver->isWidgetType()) report(receiver, event);
        return false;
    }

private:
    static int32_t packed(QPointF point) {
        return int32_t((int32_t(point.x()) & 0xFFFF) | (int32_t(point.y()) << 16));
    }
    static void report(QObject* receiver, QEvent* event) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            g_hooks->native_input(receiver, event->type(), int32_t(mouse->buttons()), packed(mouse->position()));
            break;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            g_hooks->native_input(receiver, event->type(), key->key(), int32_t(key->modifiers()));
            break;
        }
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            g_hooks->native_input(receiver, event->type(), wheel->angleDelta().y(), packed(wheel->position()));
            break;
        }
        default:
            break;
        }
    }
};

Qt::WindowFlags flags_of(const WindowStyle& style) {
    Qt::WindowFlags flags = (style.tool ? Qt::Tool : Qt::Window) | Qt::CustomizeWindowHint;
    if (style.title_bar || style.tool) flags |= Qt::WindowTitleHint;
    if (style.close_box) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style.minimise_box && !style.tool) flags |= Qt::WindowMinimizeButtonHint;
    if (style.maximise_box && !style.tool) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

}  // namespace

void install_window_hooks(const WindowHooks* hooks) {
    static InputObserver* observer = nullptr;   // one per process, like the application
    g_hooks = hooks;
    if (hooks && !observer) {
        observer = new InputObserver;
        application().installEventFilter(observer);
    }
}

NativeWindow::NativeWindow(const WindowStyle& style) : QWidget(nullptr, flags_of(style)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_AlwaysShowToolTips);   // tips show over an inactive window too
    setFont(control_font());
}

void NativeWindow::set_background(const QBrush* brush) {
    QPalette colours = palette();
    colours.setBrush(QPalette::Window, brush ? *brush : QApplication::palette().brush(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    update();
}

void NativeWindow::note(WindowNote what) {
    if (g_hooks && g_hooks->window_note) g_hooks->window_note(this, what);
}

void NativeWindow::closeEvent(QCloseEvent* event) {
    event->ignore();   // the application decides whether the window closes
    note(WindowNote::CLOSE_REQUESTED);
}

void NativeWindow::moveEvent(QMoveEvent*) { note(WindowNote::MOVED); }

void NativeWindow::resizeEvent(QResizeEvent*) {
    if (!isMinimized()) note(WindowNote::RESIZED);
}

void NativeWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        if (isMinimized()) {
            note(WindowNote::MINIMISED);
        } else if (isMaximized()) {
            note(WindowNote::MAXIMISED);
        } else if (min_or_max_) {
            note(WindowNote::RESTORED);
        }
        min_or_max_ = isMinimized() || isMaximized();
    }
    QWidget::changeEvent(event);
}

bool NativeWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) note(WindowNote::ACTIVATED);
    if (event->type() == QEvent::WindowDeactivate) note(WindowNote::DEACTIVATED);
    return QWidget::event(event);
}

// Only a repaint of the whole window counts: controls repainting over it
// (and the window under them) are not the window's own business.
void NativeWindow::paintEvent(QPaintEvent* event) {
    if (event->rect().contains(rect())) note(WindowNote::REPAINT);
}

void NativeWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) note(WindowNote::LEFT_RELEASE);
    if (event->button() == Qt::RightButton) note(WindowNote::RIGHT_RELEASE);
}

void NativeWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) note(WindowNote::LEFT_DOUBLE_CLICK);
}

}  // namespace platform::qt
