#include <QPushButton>

#include "runtime/gui/gui_internal.h"

// Push and toggle buttons. A toggle (flags 0x1003) looks like a push button
// and flips its state at each press; setting the state makes no event.
// A click is a direct event: the result of the poll that dispatches it.

namespace {

intptr_t get_state(GadgetRecord* gadget) {
    return static_cast<QPushButton*>(gadget->native)->isChecked() ? 1 : 0;
}

void set_state(GadgetRecord* gadget, intptr_t value) { static_cast<QPushButton*>(gadget->native)->setChecked(value != 0); }

std::string get_text(GadgetRecord* gadget) { return static_cast<QPushButton*>(gadget->native)->text().toStdString(); }

void set_text(GadgetRecord* gadget, const char* text) { static_cast<QPushButton*>(gadget->native)->setText(qt_text(text)); }

const GadgetKind BUTTON_KIND = {
    GADGET_KIND_BUTTON, sizeof(GadgetKind),
    nullptr,            // destroy
    get_state, set_state, get_text, set_text,
    nullptr, nullptr, nullptr,   // items
    nullptr,            // hide
    nullptr,            // add column
    nullptr, nullptr,   // attributes
    nullptr, nullptr,   // colours
};

void on_button_clicked(QPushButton* button) { deliver_gadget_event(button, EVENT_TYPE_CLICK); }

}  // namespace

NativeHandle create_button(GadgetNumber number, int32_t x, int32_t y, int32_t width, int32_t height, const char* text,
                           int32_t flags) {
    QWidget* parent = nullptr;
    GadgetRecord* record = begin_gadget(number, &parent);
    if (!record) return 0;
    auto* button = new QPushButton(qt_text(text), parent);
    button->setGeometry(x, y, width, height);
    button->setCheckable((flags & BUTTON_TOGGLE) == BUTTON_TOGGLE);
    button->setAutoDefault(false);
    NativeHandle result = finish_gadget(record, &BUTTON_KIND, button);
    QObject::connect(button, &QPushButton::clicked, [button] { on_button_clicked(button); });
    return result;
}
