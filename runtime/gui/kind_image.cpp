#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

#include "runtime/gui/gui_internal.h"
#include "runtime/gui/image_picture.h"
#include "runtime/gui/mouse_gestures.h"

// Image gadgets: show an image at their top-left corner, blended over what
// lies below where it has alpha, and take the image's size (4 pixels more
// each way with a border). Clicks, double-clicks and drags become queued
// gadget events.

namespace {

constexpr int32_t BORDER = 2;

class ImageGadgetWidget final : public QWidget {
public:
    ImageGadgetWidget(QWidget* parent, int32_t flags) : QWidget(parent), flags_(flags) {}

    void show_image(ImageHandle image) {
        picture_ = picture_of(image, false);
        greyed_ = picture_.hasAlphaChannel() ? picture_of(image, true) : QImage();
        const int32_t frame = border() ? 2 * BORDER : 0;
        if (!picture_.isNull()) resize(picture_.width() + frame, picture_.height() + frame);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int32_t inset = border() ? BORDER : 0;
        if (border()) qDrawShadePanel(&painter, rect(), palette(), (flags_ & IMAGE_GADGET_SUNKEN_BORDER) != 0, BORDER);
        const QImage& shown = !isEnabled() && !greyed_.isNull() ? greyed_ : picture_;
        if (!shown.isNull()) painter.drawImage(inset, inset, shown);
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) update();
        QWidget::changeEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override { gesture(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { gesture(event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { gesture(event); }
    void mouseMoveEvent(QMouseEvent* event) override { gesture(event); }

private:
    bool border() const { return (flags_ & (IMAGE_GADGET_SUNKEN_BORDER | IMAGE_GADGET_RAISED_BORDER)) != 0; }
    void gesture(QMouseEvent* event) {
        const int32_t type = gesture_of(&gestures_, event);
        if (type != GESTURE_NONE) post_gadget_event(this, type);
    }

    int32_t flags_;
    QImage picture_;
    QImage greyed_;
    MouseGestures gestures_{};
};

ImageGadgetWidget* widget_of(GadgetRecord* gadget) { return static_cast<ImageGadgetWidget*>(gadget->native); }

intptr_t get_state(GadgetRecord* gadget) { return intptr_t(gadget->words.image.image); }

void set_state(GadgetRecord* gadget, intptr_t value) {
    gadget->words.image.image = ImageHandle(value);
    widget_of(gadget)->show_image(ImageHandle(value));
}

const GadgetKind IMAGE_KIND = {
    GADGET_KIND_IMAGE, sizeof(GadgetKind),
    nullptr,            // destroy: the widget owns its pictures
    get_state, set_state,
    nullptr, nullptr,   // caption by default
    nullptr, nullptr, nullptr,   // items
    nullptr,            // hide
    nullptr,            // add column
    nullptr, nullptr,   // attributes
    nullptr, nullptr,   // colours
};

}  // namespace

NativeHandle create_image_gadget(GadgetNumber number, int32_t x, int32_t y, int32_t width, int32_t height,
                                 ImageHandle image, int32_t flags) {
    QWidget* parent = nullptr;
    GadgetRecord* record = begin_gadget(number, &parent);
    if (!record) return 0;
    auto* widget = new ImageGadgetWidget(parent, flags);
    widget->setGeometry(x, y, width, height);
    // A picture lies under the controls its area shares with them (a gauge
    // face under its track bar and scale texts), whatever the creation order.
    widget->lower();
    record->words.image.flags = flags;
    NativeHandle result = finish_gadget(record, &IMAGE_KIND, widget);
    set_state(record, intptr_t(image));
    return result;
}
