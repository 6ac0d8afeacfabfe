/*
 * Keeps numbered fonts in an object registry held in the font library's state block. start_fonts
 * creates the registry, load_font asks the platform text service for a font and stores it in a
 * record, font_handle and free_font find records by number, and stop_fonts frees them all. Handles
 * given to drawing are platform font pointers; text_font_of maps FONT_SYSTEM to the service's
 * system font.
 */
#include "runtime/graphics/fonts.h"

#include "runtime/base/registry.h"
#include "runtime/graphics/fonts/fonts_internal.h"

namespace {

// Registry record: the platform font, non-null exactly while the font lives.
struct FontRecord {
    platform::TextFont* font;
};

struct FontState {
    ObjectRegistry* registry;
};

void* g_font_state = nullptr;  // the font library's state block

// Before start_fonts there is no state block, so font_registry yields a null registry.
FontState* font_state() { return static_cast<FontState*>(library_state(&g_font_state)); }

ObjectRegistry* font_registry() {
    FontState* state = font_state();
    return state ? state->registry : nullptr;
}

// Bold is not a style bit here: load_font turns FONT_BOLD into the request's weight instead.
uint32_t text_style_of(int32_t style) {
    uint32_t bits = 0;
    if (style & FONT_ITALIC) bits |= platform::TEXT_STYLE_ITALIC;
    if (style & FONT_UNDERLINE) bits |= platform::TEXT_STYLE_UNDERLINE;
    if (style & FONT_STRIKEOUT) bits |= platform::TEXT_STYLE_STRIKEOUT;
    if (style & FONT_HIGH_QUALITY) bits |= platform::TEXT_STYLE_PROOF_QUALITY;
    return bits;
}

// size x dpi / 72, rounded to the nearest integer, halves away from zero.
int32_t scale_rounded(int32_t size, int32_t dpi) {
    // The 64-bit product cannot overflow for any int32_t size.
    int64_t product = int64_t(size) * dpi;
    // Adding 36, half of 72, rounds the magnitude: 60 points gives 5760 + 36 = 5796, and 5796 / 72
    // = 80.
    int64_t magnitude = (product < 0 ? -product : product) + 36;
    int64_t quotient = magnitude / 72;
    return int32_t(product < 0 ? -quotient : quotient);
}

}  // namespace

// The request height is negative, e.g. 60 points gives -80.
int32_t font_request_height(int32_t size_points) { return -scale_rounded(size_points, FONT_DISPLAY_DPI); }

FontHandle load_font(int32_t number, const char* face, int32_t size_points, int32_t style) {
    ObjectRegistry* registry = font_registry();
    auto* record = static_cast<FontRecord*>(obtain_object(registry, number));
    if (!record) return 0;
    int32_t weight = (style & FONT_BOLD) ? platform::TEXT_WEIGHT_BOLD : platform::TEXT_WEIGHT_NORMAL;
    platform::FontRequest request{face, font_request_height(size_points), weight, text_style_of(style)};
    record->font = platform::text_service().create_font(request);
    // On failure a dynamically numbered record is released; a fixed number keeps its record with a
    // null font, so font_handle then returns 0.
    if (!record->font) {
        if (number == DYNAMIC_NUMBER) release_object(registry, dynamic_number_of(registry, record));
        return 0;
    }
    // A dynamic load returns the new number, not the platform font.
    if (number == DYNAMIC_NUMBER) return FontHandle(dynamic_number_of(registry, record));
    return FontHandle(record->font);
}

FontHandle font_handle(int32_t number) {
    auto* record = lookup<FontRecord>(font_registry(), number);
    return record ? FontHandle(record->font) : 0;
}

void free_font(int32_t number) {
    ObjectRegistry* registry = font_registry();
    if (number == DYNAMIC_NUMBER) {
        release_all_objects(registry);
        return;
    }
    auto* record = lookup<FontRecord>(registry, number);
    if (!record) return;
    // The platform font is destroyed before its record is released, while the pointer can still be
    // read.
    platform::text_service().destroy_font(record->font);
    release_object(registry, number);
}

platform::TextFont* text_font_of(FontHandle font) {
    // -1 is not a pointer; any other value is taken as the platform font load_font returned, and 0
    // gives null.
    if (font == FONT_SYSTEM) return platform::text_service().system_font();
    return reinterpret_cast<platform::TextFont*>(font);
}

void start_fonts() {
    auto* state = static_cast<FontState*>(create_library_state(&g_font_state, sizeof(FontState), nullptr));
    // The registry is handed free_font as its callback.
    if (state) state->registry = create_registry(sizeof(FontRecord), 16, free_font);
}

void stop_fonts() {
    free_font(DYNAMIC_NUMBER);
    g_font_state = nullptr;  // the block itself goes with the main heap
}
