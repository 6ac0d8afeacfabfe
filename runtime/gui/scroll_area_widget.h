// The widget behind scroll area gadgets: an outer view with two scroll bars
// and one inner canvas, the parent of the gadgets inside. Scroll actions,
// keys on the canvas and the mouse wheel move the canvas and post a gadget
// event; positions set by the program move it without one.
#pragma once
#include <QAbstractScrollArea>

#include "runtime/gui/scroll_geometry.h"

class ScrollAreaWidget final : public QAbstractScrollArea {
public:
    ScrollAreaWidget(QWidget* parent, int32_t inner_width, int32_t inner_height, int32_t step, int32_t flags);
    QWidget* canvas() const { return canvas_; }
    void set_inner_size(int32_t width, int32_t height);   // recomputes the bars
    void set_position(int32_t x, int32_t y);              // kept within range
    int32_t position_x() const;
    int32_t position_y() const;
    void set_step(int32_t step);
    int32_t step() const { return step_; }
    void set_background(const QBrush* brush);             // null: the default
    ScrollGeometry geometry_now() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void update_bars();
    void place_canvas();
    void on_scroll_bar_action();

    QWidget* canvas_;
    int32_t step_;
    int32_t flags_;
};
