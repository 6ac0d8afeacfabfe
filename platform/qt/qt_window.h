// Native top-level windows for the window library. A NativeWindow does not
// close when its close box is clicked: it reports the request, like every
// move, resize, activation, repaint and click on its own background, to the
// hooks that the window library installs. An application-wide observer also
// reports raw keyboard and mouse input, which the runtime passes through
// untranslated.
#pragma once
#include <QWidget>

#include <cstdint>

class QBrush;

namespace platform::qt {

enum class WindowNote : int32_t {
    MOVED,
    RESIZED,
    MINIMISED,
    MAXIMISED,
    RESTORED,            // from minimised or maximised
    CLOSE_REQUESTED,
    ACTIVATED,
    DEACTIVATED,
    REPAINT,
    LEFT_RELEASE,        // on the window's own background, not on a control
    LEFT_DOUBLE_CLICK,
    RIGHT_RELEASE,
};

struct WindowHooks {
    void (*window_note)(QWidget* window, WindowNote note);
    // Keyboard and mouse input to any widget: the toolkit's event type and two parameters.
    void (*native_input)(QObject* receiver, int32_t event_type, int32_t first, int32_t second);
};

void install_window_hooks(const WindowHooks* hooks);   // not owned; null: report nothing

struct WindowStyle {
    bool title_bar = true;
    bool close_box = true;
    bool minimise_box = false;
    bool maximise_box = false;
    bool sizeable = false;
    bool tool = false;         // small title bar, no minimise or maximise box
};

class NativeWindow final : public QWidget {
public:
    explicit NativeWindow(const WindowStyle& style);
    void set_background(const QBrush* brush);   // null: the toolkit's button-face colour
    bool minimised_or_maximised() const { return min_or_max_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void note(WindowNote what);
    bool min_or_max_ = false;
};

}  // namespace platform::qt
