/*
 * Owns the string heap and the temporary area, whose TempStringArea lives in the string library's
 * state block. temp_state returns null while the library is stopped or when the first buffer
 * couldn't be allocated, and each function then does nothing. Producers resolve a position,
 * reserve_temp room there, write, then release_temp the bytes they didn't use. The top thus ends
 * on the result's NUL.
 */
#include <cstring>
#include <functional>

#include "runtime/base/heap.h"
#include "runtime/base/registry.h"
#include "runtime/base/strings_parts.h"

// The temporary area grows in large steps: when a reservation would reach its
// last 4 bytes, the capacity becomes the needed end plus 16 KiB, and the
// buffer (capacity + 5 bytes) is moved, keeping its contents.

namespace {

void* g_strings_state = nullptr;  // the string library's state block: its TempStringArea

constexpr int32_t TEMP_INITIAL_CAPACITY = 16;
constexpr int32_t TEMP_GROWTH = 0x4000;
constexpr int32_t TEMP_SPARE = 5;

void init_temp_area(void* block) {
    auto* area = static_cast<TempStringArea*>(block);
    area->buffer = static_cast<char*>(heap_alloc(string_heap(), TEMP_INITIAL_CAPACITY + TEMP_SPARE));
    area->capacity = area->buffer ? TEMP_INITIAL_CAPACITY : 0;
    area->top = 0;
}

bool grow_for(TempStringArea* area, int64_t end) {
    // Keeps at least 4 bytes past end unused: with capacity 16, an end of 11 fits, while an end of
    // 12 grows the capacity to 16396 and the buffer to 16401 bytes.
    if (end < area->capacity - 4) return true;
    int64_t capacity = end + TEMP_GROWTH;
    if (capacity > INT32_MAX - TEMP_SPARE) return false;
    auto* buffer = static_cast<char*>(heap_realloc(string_heap(), area->buffer, size_t(capacity + TEMP_SPARE)));
    if (!buffer) return false;
    area->buffer = buffer;
    area->capacity = int32_t(capacity);
    return true;
}

}  // namespace

void start_strings() {
    set_string_heap(create_heap(4096));
    create_library_state(&g_strings_state, sizeof(TempStringArea), init_temp_area);
}

void stop_strings() {
    // The buffer is freed before the string heap that holds it is destroyed; the state block
    // itself lives in the main heap.
    if (TempStringArea* area = temp_state()) heap_free(string_heap(), area->buffer);
    if (g_strings_state) heap_free(main_heap(), g_strings_state);
    g_strings_state = nullptr;
    destroy_heap(string_heap());
    set_string_heap(nullptr);
}

TempStringArea* temp_state() {
    auto* area = static_cast<TempStringArea*>(library_state(&g_strings_state));
    return area && area->buffer ? area : nullptr;
}

const TempStringArea* temp_area() { return temp_state(); }

int32_t resolve_position(int32_t position) {
    TempStringArea* area = temp_state();
    if (!area) return 0;
    // TEMP_AT_TOP, like any other negative or past-the-top position, means the top.
    if (position < 0 || position > area->top) return area->top;
    return position;
}

bool inside_temp(const char* text) {
    TempStringArea* area = temp_state();
    if (!area || !text) return false;
    std::less_equal<const char*> le;
    // The span includes the spare bytes: [buffer, buffer + capacity + 5).
    return le(area->buffer, text) && !le(area->buffer + area->capacity + TEMP_SPARE, text);
}

int32_t temp_top() {
    TempStringArea* area = temp_state();
    return area ? area->top : 0;
}

const char* temp_text(int32_t position) {
    TempStringArea* area = temp_state();
    if (!area || position < 0 || position > area->capacity) return "";
    return area->buffer + position;
}

char* reserve_temp(int32_t length, int32_t position) {
    TempStringArea* area = temp_state();
    if (!area || length < 0) return nullptr;
    position = resolve_position(position);
    if (!grow_for(area, int64_t(position) + length)) return nullptr;
    // Anything above the new top is given up. The returned address holds only until the next
    // growth moves the buffer.
    area->top = position + length;
    return area->buffer + position;
}

void release_temp(int32_t unused) {
    TempStringArea* area = temp_state();
    if (!area || unused < 0) return;
    // Releasing more than the top clamps it to 0.
    area->top = unused > area->top ? 0 : area->top - unused;
    area->buffer[area->top] = '\0';
}

void reset_temp(int32_t position) {
    TempStringArea* area = temp_state();
    if (!area) return;
    area->top = resolve_position(position);
    area->buffer[area->top] = '\0';
}

int32_t write_temp_result(const char* text, int32_t length, int32_t position) {
    position = resolve_position(position);
    // One extra byte holds the NUL and is then released, so the top rests on the NUL and the next
    // result overwrites it. Writing "ab" at top 0 leaves the top at 2, and appending "c" then
    // gives "abc".
    char* out = reserve_temp(length + 1, position);
    if (!out) return position;
    if (length > 0) std::memcpy(out, text, size_t(length));
    out[length] = '\0';
    release_temp(1);
    return position;
}

int32_t append_temp(const char* text) {
    // The argument may lie in the area, which growth would move, so it is copied out first.
    SourceText source(text);
    const char* bytes = source.get();
    return write_temp_result(bytes, bytes ? int32_t(std::strlen(bytes)) : 0, TEMP_AT_TOP);
}

void store_temp_string(StringVar* var, int32_t start) {
    TempStringArea* area = temp_state();
    if (!var || !area) return;
    start = resolve_position(start);
    // The text runs to the top, or to an earlier NUL a producer left.
    size_t length = strnlen(area->buffer + start, size_t(area->top - start));
    // Terminating here makes assign_string copy exactly this span.
    area->buffer[start + int32_t(length)] = '\0';
    assign_string(var, area->buffer + start);
    // The top returns to start, giving the space back to earlier results.
    reset_temp(start);
}
