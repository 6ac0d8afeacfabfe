#include <QLabel>

#include "runtime/gui/gui_internal.h"

// Text labels: left-aligned plain text, wrapped at word ends, with an own
// text colour and a background from the shared brush cache; without a
// background colour the window's button-face colour shows through.

namespace {

QLabel* label_of(GadgetRecord* gadget) { return static_cast<QLabel*>(gadget->native); }

void apply_colours(GadgetRecord* gadget) {
    QLabel* label = label_of(gadget);
    const TextWords& words = gadget->words.text;
    QPalette colours = label->parentWidget() ? label->parentWidget()->palette() : label->palette();
    if (words.text_colour != COLOUR_DEFAULT) colours.setColor(QPalette::WindowText, qt_colour(words.text_colour));
    if (words.brush) colours.setBrush(QPalette::Window, brush_of(words.brush));
    label->setPalette(colours);
    label->setAutoFillBackground(words.brush != nullptr);
    label->update();
}

void set_colour(GadgetRecord* gadget, int32_t colour_type, int32_t colour) {
    TextWords& words = gadget->words.text;
    if (colour_type == COLOUR_TYPE_TEXT) {
        words.text_colour = colour;
    } else if (colour_type == COLOUR_TYPE_BACKGROUND) {
        release_brush(words.brush);
        words.brush = colour == COLOUR_DEFAULT ? nullptr : obtain_brush(colour);
        words.background = colour;
    } else {
        return;
    }
    apply_colours(gadget);
}

int32_t get_colour(GadgetRecord* gadget, int32_t colour_type) {
    if (colour_type == COLOUR_TYPE_TEXT) return gadget->words.text.text_colour;
    if (colour_type == COLOUR_TYPE_BACKGROUND) return gadget->words.text.background;
    return COLOUR_DEFAULT;
}

void destroy(GadgetRecord* gadget) {
    release_brush(gadget->words.text.brush);
    gadget->words.text.brush = nullptr;
}

std::string get_text(GadgetRecord* gadget) { return label_of(gadget)->text().toStdString(); }

void set_text(GadgetRecord* gadget, const char* text) { label_of(gadget)->setText(qt_text(text)); }

const GadgetKind TEXT_KIND = {
    GADGET_KIND_TEXT, sizeof(GadgetKind),
    destroy,
    nullptr, nullptr,   // no state
    get_text, set_text,
    nullptr, nullptr, nullptr,   // items
    nullptr,            // hide
    nullptr,            // add column
    nullptr, nullptr,   // attributes
    set_colour, get_colour,
};

Qt::Alignment alignment_of(int32_t flags) {
    if (flags & TEXT_RIGHT) return Qt::AlignRight | Qt::AlignTop;
    if (flags & TEXT_CENTRED) return Qt::AlignHCenter | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace

NativeHandle create_text(GadgetNumber number, int32_t x, int32_t y, int32_t width, int32_t height, const char* text,
                         int32_t flags) {
    QWidget* parent = nullptr;
    GadgetRecord* record = begin_gadget(number, &parent);
    if (!record) return 0;
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(qt_text(text));
    label->setAlignment(alignment_of(flags));
    if (flags & TEXT_SUNKEN_BORDER) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setGeometry(x, y, width, height);
    // Long captions wrap at word ends, but a box one line high keeps its line:
    // a wrapped last word would fall below the box and vanish.
    label->setWordWrap(height >= 2 * label->fontMetrics().height());
    record->words.text = TextWords{COLOUR_DEFAULT, COLOUR_DEFAULT, nullptr};
    return finish_gadget(record, &TEXT_KIND, label);
}
