#include "runtime/gui/gui_internal.h"
#include "runtime/gui/scroll_area_widget.h"

// Scroll areas: the gadget is the outer view; creating one makes its canvas
// the current parent, until pop_gadget_stack. Attributes 1 and 2 are the
// canvas size, 3 and 4 the scroll position, 5 the step.

namespace {

ScrollAreaWidget* area_of(GadgetRecord* gadget) { return static_cast<ScrollAreaWidget*>(gadget->native); }

void set_attribute(GadgetRecord* gadget, int32_t attribute, int32_t value) {
    ScrollAreaWidget* area = area_of(gadget);
    QWidget* canvas = area->canvas();
    switch (attribute) {
    case ATTRIBUTE_SCROLL_INNER_WIDTH: area->set_inner_size(value, canvas->height()); break;
    case ATTRIBUTE_SCROLL_INNER_HEIGHT: area->set_inner_size(canvas->width(), value); break;
    case ATTRIBUTE_SCROLL_X: area->set_position(value, area->position_y()); break;
    case ATTRIBUTE_SCROLL_Y: area->set_position(area->position_x(), value); break;
    case ATTRIBUTE_SCROLL_STEP: area->set_step(value); gadget->words.scroll.step = area->step(); break;
    default: break;
    }
}

int32_t get_attribute(GadgetRecord* gadget, int32_t attribute) {
    ScrollAreaWidget* area = area_of(gadget);
    switch (attribute) {
    case ATTRIBUTE_SCROLL_INNER_WIDTH: return area->canvas()->width();
    case ATTRIBUTE_SCROLL_INNER_HEIGHT: return area->canvas()->height();
    case ATTRIBUTE_SCROLL_X: return area->position_x();
    case ATTRIBUTE_SCROLL_Y: return area->position_y();
    case ATTRIBUTE_SCROLL_STEP: return area->step();
    default: return 0;
    }
}

void set_colour(GadgetRecord* gadget, int32_t colour_type, int32_t colour) {
    if (colour_type != COLOUR_TYPE_BACKGROUND) return;
    ScrollWords& words = gadget->words.scroll;
    release_brush(words.brush);
    words.brush = colour == COLOUR_DEFAULT ? nullptr : obtain_brush(colour);
    words.background = colour;
    area_of(gadget)->set_background(words.brush ? &brush_of(words.brush) : nullptr);
}

int32_t get_colour(GadgetRecord* gadget, int32_t colour_type) {
    return colour_type == COLOUR_TYPE_BACKGROUND ? gadget->words.scroll.background : COLOUR_DEFAULT;
}

// The canvas goes with the view: it may no longer be anybody's parent.
void destroy(GadgetRecord* gadget) {
    ScrollWords& words = gadget->words.scroll;
    forget_gadget_parent(words.canvas, gadget->window);
    release_brush(words.brush);
    words.brush = nullptr;
}

const GadgetKind SCROLL_AREA_KIND = {
    GADGET_KIND_SCROLL_AREA, sizeof(GadgetKind),
    destroy,
    nullptr, nullptr,   // no state
    nullptr, nullptr,   // caption by default
    nullptr, nullptr, nullptr,   // items
    nullptr,            // hide
    nullptr,            // add column
    get_attribute, set_attribute,
    set_colour, get_colour,
};

}  // namespace

NativeHandle create_scroll_area(GadgetNumber number, int32_t x, int32_t y, int32_t width, int32_t height,
                                int32_t inner_width, int32_t inner_height, int32_t step, int32_t flags) {
    QWidget* parent = nullptr;
    GadgetRecord* record = begin_gadget(number, &parent);
    if (!record) return 0;
    auto* area = new ScrollAreaWidget(parent, inner_width, inner_height, step, flags);
    area->setGeometry(x, y, width, height);
    record->words.scroll = ScrollWords{area->canvas(), area->step(), flags, COLOUR_DEFAULT, nullptr};
    NativeHandle result = finish_gadget(record, &SCROLL_AREA_KIND, area);
    area->set_inner_size(inner_width, inner_height);
    push_gadget_parent(area->canvas());
    return result;
}
