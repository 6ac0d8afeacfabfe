#include <cstring>

#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "app/shell/main_window.h"
#include "runtime/base/arrays.h"
#include "runtime/gui/gui.h"

// Known telephone sets and dials: which wire of the dial's cable goes to
// which input. Columns: model, maker, nsi, nsr, nsa, RTS, remarks. Row 0 is
// empty, so the list starts with an empty row. The wire colours are German
// abbreviations ("br+gn": both wires together); in English they read as
// colour words, and the remarks are prose in the program's language.
namespace {
constexpr int32_t WIRE_COLUMNS = 4;   // nsi, nsr, nsa, RTS

struct ReferenceRow {
    const char* model;
    const char* maker;
    const char* wires[WIRE_COLUMNS];
    const char* remark;
};

const ReferenceRow REFERENCE_ROWS_TEXTS[8] = {
    {"", "", {"", "", "", ""}, ""},
    {"W48/W49", "", {"ge", "-", "ws", "br+gn"}, ""},
    {"W58/W61/W62/W63a", "FWN", {"ws", "-", "gn", "br"}, ""},
    {"T65s", "Tesla", {"ge", "-", "ws", "gn"}, QT_TRANSLATE_NOOP("Text", "br frei lassen")},
    {"Variant", "FWN", {"br", "-", "gn", "ws"}, QT_TRANSLATE_NOOP("Text", "NS hat keinen nsr")},
    {"W38", "", {"ge", "-", "ws", "br+gn"}, ""},
    {"W28", "", {"ge", "-", "ws", "gn"}, ""},
    {"ZB/SA19", "", {"gn", "-", "bl", "rt"}, ""},
};

// The German colour abbreviations, and their colours' names for the translation.
struct WireColour {
    const char *code, *name;
};
constexpr WireColour WIRE_COLOURS[] = {
    {"ge", QT_TRANSLATE_NOOP("Text", "gelb")}, {"ws", QT_TRANSLATE_NOOP("Text", "weiß")},
    {"gn", QT_TRANSLATE_NOOP("Text", "grün")}, {"br", QT_TRANSLATE_NOOP("Text", "braun")},
    {"bl", QT_TRANSLATE_NOOP("Text", "blau")}, {"rt", QT_TRANSLATE_NOOP("Text", "rot")},
};

// One wire's colour: in German its abbreviation, in English its name.
void append_wire(const char* code, size_t length) {
    for (const WireColour& colour : WIRE_COLOURS)
        if (english() && length == 2 && std::strncmp(code, colour.code, 2) == 0) {
            append_temp(Text::tr(colour.name));
            return;
        }
    const int32_t start = append_temp(code);
    reset_temp(start + int32_t(length));
}

// A wire column: "ge", "br+gn" (both together) or "-" (no such wire).
void append_wires(const char* wires) {
    for (const char* c = wires; *c != '\0';) {
        const size_t length = std::strcspn(c, "+");
        append_wire(c, length);
        c += length;
        if (*c == '+') {
            append_temp("+");
            ++c;
        }
    }
}
}  // namespace

void fill_reference_table() {
    allocate_array(REFERENCE_ROWS, ARRAY_TYPE_TEXT, LAYOUT_TEXT_ELEMENTS, &app.reference_rows);
    if (!app.reference_rows) return;
    for (int32_t row = 1; row < 8; ++row) {
        const ReferenceRow& texts = REFERENCE_ROWS_TEXTS[row];
        const int32_t top = temp_top();
        append_temp(texts.model);
        append_temp("\n");
        append_temp(texts.maker);
        append_temp("\n");
        for (const char* wires : texts.wires) {
            append_wires(wires);
            append_temp("\n");
        }
        if (texts.remark[0] != '\0') append_temp(Text::tr(texts.remark));
        store_temp_string(&app.reference_rows[row], top);
    }
    for (int32_t row = 0; row < 8; ++row) add_list_item(GADGET_REFERENCE_LIST, LIST_APPEND, string_text(app.reference_rows[row]));
}
