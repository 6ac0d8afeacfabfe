#include <QObject>
#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/qt/qt_application.h"
#include "runtime/base/heap.h"
#include "runtime/base/strings.h"
#include "runtime/gui/gui_internal.h"

// The gadget registry: each live number leads to a record holding its Qt
// control. Every control carries its number as a property, so a control's
// notifications find their gadget. A control that goes, whether freed, made
// anew under its number or taken along by its window, clears its record
// through the toolkit's destruction notice.

namespace {

void* g_gadget_state = nullptr;

constexpr int32_t GADGET_GROWTH = 50;
constexpr int32_t STACK_STEP = 10;
constexpr const char* GADGET_PROPERTY = "wp_gadget";

void init_gadget_library(void* block) {
    auto* state = static_cast<GadgetLibrary*>(block);
    state->gadgets = create_registry(sizeof(GadgetRecord), GADGET_GROWTH, free_gadget);
    state->stack = static_cast<QWidget**>(heap_alloc(main_heap(), STACK_STEP * sizeof(QWidget*)));
    state->capacity = state->stack ? STACK_STEP : 0;
    state->brush_lock = new std::mutex;
}

// The control is gone: its kind lets go of what the record holds, its queued
// events are dropped and the number is free again.
void on_control_destroyed(int32_t number, const QObject* control) {
    GadgetRecord* record = gadget_record(number);
    if (!record || record->native != control) return;
    if (record->kind->destroy) record->kind->destroy(record);
    drop_events(EVENT_GADGET, number, -1, -1);
    release_object(gadget_registry(), number);
}

}  // namespace

void start_gadget_library() { create_library_state(&g_gadget_state, sizeof(GadgetLibrary), init_gadget_library); }

void end_gadget_library() {
    GadgetLibrary* state = gadget_library();
    if (!state) return;
    free_gadget(DYNAMIC_NUMBER);   // gadgets outside any window (none are made so)
    free_all_gadget_stacks();
    free_all_brushes();
    delete state->brush_lock;
    heap_free(main_heap(), state);
    g_gadget_state = nullptr;
}

GadgetLibrary* gadget_library() { return static_cast<GadgetLibrary*>(library_state(&g_gadget_state)); }

ObjectRegistry* gadget_registry() {
    GadgetLibrary* state = gadget_library();
    return state ? state->gadgets : nullptr;
}

GadgetRecord* gadget_record(GadgetNumber number) { return lookup<GadgetRecord>(gadget_registry(), number); }

GadgetRecord* gadget_record_of(const QObject* control) {
    if (!control) return nullptr;
    QVariant property = control->property(GADGET_PROPERTY);
    if (!property.isValid()) return nullptr;
    GadgetRecord* record = gadget_record(property.toInt());
    return record && record->native == control ? record : nullptr;
}

// A control needs a parent: without one the creation fails before the
// number is taken, so a live gadget of that number stays as it was.
GadgetRecord* begin_gadget(GadgetNumber number, QWidget** parent) {
    ObjectRegistry* registry = gadget_registry();
    if (!registry || !gadget_library()->current_parent) return nullptr;
    auto* record = static_cast<GadgetRecord*>(obtain_object(registry, number));
    if (!record) return nullptr;
    // Re-read: the gadget just destroyed under this number may have been the
    // parent (an open scroll area), whose canvas then left the stack.
    *parent = gadget_library()->current_parent;
    if (!*parent) {
        release_object(registry, number == DYNAMIC_NUMBER ? dynamic_number_of(registry, record) : number);
        return nullptr;
    }
    record->number = number == DYNAMIC_NUMBER ? dynamic_number_of(registry, record) : number;
    return record;
}

NativeHandle finish_gadget(GadgetRecord* record, const GadgetKind* kind, QWidget* control) {
    const int32_t number = record->number;
    record->native = control;
    record->kind = kind;
    record->window = window_number_of(control);
    control->setProperty(GADGET_PROPERTY, number);
    control->setFont(platform::qt::control_font());
    QObject::connect(control, &QObject::destroyed, [number, control] { on_control_destroyed(number, control); });
    control->show();
    return number < 0 ? NativeHandle(number) : reinterpret_cast<NativeHandle>(control);
}

void free_gadget(GadgetNumber gadget) {
    if (gadget == DYNAMIC_NUMBER) {
        release_all_objects(gadget_registry());
        return;
    }
    if (GadgetRecord* record = gadget_record(gadget)) delete record->native;   // the destruction notice clears the record
}

int32_t gadget_exists(GadgetNumber gadget) { return gadget_record(gadget) ? 1 : 0; }

int32_t gadget_kind(GadgetNumber gadget) {
    GadgetRecord* record = gadget_record(gadget);
    return record ? record->kind->kind_number : 0;
}

NativeHandle gadget_handle(GadgetNumber gadget) {
    GadgetRecord* record = gadget_record(gadget);
    return record ? reinterpret_cast<NativeHandle>(record->native) : 0;
}

int32_t gadget_box(GadgetNumber gadget, int32_t* x, int32_t* y, int32_t* width, int32_t* height) {
    GadgetRecord* record = gadget_record(gadget);
    if (!record || !x || !y || !width || !height) return 0;
    const QRect box = record->native->geometry();
    *x = box.x(), *y = box.y(), *width = box.width(), *height = box.height();
    return 1;
}

QString qt_text(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

int32_t text_result(const std::string& text, int32_t position) {
    if (position < 0 || position > temp_top()) position = temp_top();
    const int32_t length = int32_t(text.size());
    char* out = reserve_temp(length + 1, position);
    if (!out) return position;
    if (length > 0) text.copy(out, size_t(length));
    out[length] = '\0';
    release_temp(1);
    return position;
}
