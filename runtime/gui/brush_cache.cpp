#include <QBrush>
#include <QColor>

#include "runtime/gui/gui_internal.h"

// Background colours of text gadgets and scroll areas share one brush per
// colour value, counted by its users and deleted with the last of them.

struct BrushEntry {
    BrushEntry* next;
    int32_t colour;
    int32_t users;
    QBrush brush;
};

BrushEntry* obtain_brush(int32_t colour) {
    GadgetLibrary* state = gadget_library();
    if (!state) return nullptr;
    std::lock_guard<std::mutex> lock(*state->brush_lock);
    for (BrushEntry* entry = state->brushes; entry; entry = entry->next)
        if (entry->colour == colour) {
            ++entry->users;
            return entry;
        }
    auto* entry = new BrushEntry{state->brushes, colour, 1, QBrush(qt_colour(colour))};
    state->brushes = entry;
    return entry;
}

void release_brush(BrushEntry* entry) {
    GadgetLibrary* state = gadget_library();
    if (!state || !entry) return;
    std::lock_guard<std::mutex> lock(*state->brush_lock);
    if (--entry->users > 0) return;
    for (BrushEntry** link = &state->brushes; *link; link = &(*link)->next)
        if (*link == entry) {
            *link = entry->next;
            delete entry;
            return;
        }
}

const QBrush& brush_of(const BrushEntry* entry) { return entry->brush; }

int32_t brush_users(int32_t colour) {
    GadgetLibrary* state = gadget_library();
    if (!state) return 0;
    std::lock_guard<std::mutex> lock(*state->brush_lock);
    for (BrushEntry* entry = state->brushes; entry; entry = entry->next)
        if (entry->colour == colour) return entry->users;
    return 0;
}

void free_all_brushes() {
    GadgetLibrary* state = gadget_library();
    if (!state) return;
    std::lock_guard<std::mutex> lock(*state->brush_lock);
    while (BrushEntry* entry = state->brushes) {
        state->brushes = entry->next;
        delete entry;
    }
}

QColor qt_colour(int32_t colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }
