#include "runtime/gui/scroll_area_widget.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

#include "runtime/gui/gui_internal.h"

namespace {

void set_frame(QFrame* frame, int32_t flags) {
    if (flags & SCROLL_THIN_BORDER) frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    else if (flags & SCROLL_RAISED_FRAME) frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    else if (flags & SCROLL_STATIC_EDGE) frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    else if (flags & SCROLL_NO_BORDER) frame->setFrameStyle(QFrame::NoFrame);
    else frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(scroll_border(flags) / 2);
}

}  // namespace

ScrollAreaWidget::ScrollAreaWidget(QWidget* parent, int32_t inner_width, int32_t inner_height, int32_t step, int32_t flags)
    : QAbstractScrollArea(parent), canvas_(new QWidget(viewport())), step_(std::max(step, 1)), flags_(flags) {
    set_frame(this, flags);
    viewport()->setBackgroundRole(QPalette::Window);   // the button face, like the window around it
    canvas_->setObjectName("canvas");
    canvas_->setFocusPolicy(Qt::ClickFocus);   // a click on the canvas takes the keyboard
    canvas_->resize(std::max(inner_width, 0), std::max(inner_height, 0));
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) { on_scroll_bar_action(); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) { on_scroll_bar_action(); });
    update_bars();
}

ScrollGeometry ScrollAreaWidget::geometry_now() const {
    const int32_t bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return scroll_geometry(width(), height(), canvas_->width(), canvas_->height(), scroll_border(flags_), bar);
}

void ScrollAreaWidget::update_bars() {
    const ScrollGeometry g = geometry_now();
    setHorizontalScrollBarPolicy(g.bar_x ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(g.bar_y ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QScrollBar* bars[2] = {horizontalScrollBar(), verticalScrollBar()};
    const int32_t pages[2] = {g.page_x, g.page_y};
    const int32_t maxima[2] = {g.max_x, g.max_y};
    for (int i = 0; i < 2; ++i) {
        bars[i]->setRange(0, maxima[i]);   // Qt clamps the value into the new range
        bars[i]->setPageStep(std::max(pages[i], 1));
        bars[i]->setSingleStep(step_);
    }
    place_canvas();
}

void ScrollAreaWidget::place_canvas() {
    const ScrollGeometry g = geometry_now();
    const bool centre = (flags_ & SCROLL_CENTRE) != 0;
    canvas_->move(canvas_offset(position_x(), canvas_->width(), g.page_x, centre),
                  canvas_offset(position_y(), canvas_->height(), g.page_y, centre));
}

void ScrollAreaWidget::set_inner_size(int32_t width, int32_t height) {
    canvas_->resize(std::max(width, 0), std::max(height, 0));
    update_bars();
}

void ScrollAreaWidget::set_position(int32_t x, int32_t y) {
    const ScrollGeometry g = geometry_now();
    horizontalScrollBar()->setValue(clamp_scroll(x, g.max_x));
    verticalScrollBar()->setValue(clamp_scroll(y, g.max_y));
    place_canvas();
}

int32_t ScrollAreaWidget::position_x() const { return horizontalScrollBar()->value(); }
int32_t ScrollAreaWidget::position_y() const { return verticalScrollBar()->value(); }

void ScrollAreaWidget::set_step(int32_t step) {
    step_ = std::max(step, 1);
    horizontalScrollBar()->setSingleStep(step_);
    verticalScrollBar()->setSingleStep(step_);
}

void ScrollAreaWidget::set_background(const QBrush* brush) {
    for (QWidget* part : {viewport(), canvas_}) {
        QPalette colours = part->palette();
        colours.setBrush(QPalette::Window, brush ? *brush : palette().brush(QPalette::Window));
        part->setPalette(colours);
        part->setAutoFillBackground(brush != nullptr);
    }
}

void ScrollAreaWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    update_bars();
}

void ScrollAreaWidget::scrollContentsBy(int, int) { place_canvas(); }

void ScrollAreaWidget::on_scroll_bar_action() { post_gadget_event(this, EVENT_TYPE_CLICK); }

void ScrollAreaWidget::keyPressEvent(QKeyEvent* event) {
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageUp: vertical->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: vertical->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Home: vertical->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case Qt::Key_End: vertical->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case Qt::Key_Left: horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right: horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_Up: vertical->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

// The wheel moves the vertical position by whole notches times the step.
void ScrollAreaWidget::wheelEvent(QWheelEvent* event) {
    const int32_t notches = event->angleDelta().y() / 120;
    if (notches == 0) return;
    QScrollBar* vertical = verticalScrollBar();
    vertical->setValue(clamp_scroll(vertical->value() - notches * step_, geometry_now().max_y));
    on_scroll_bar_action();
    event->accept();
}
