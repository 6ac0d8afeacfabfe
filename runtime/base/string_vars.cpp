/*
 * Manages string variables, each either null for empty or a string-heap block holding its text.
 * Also provides SourceText, which copies an argument out of the temporary area so that a result
 * written there can't overwrite or move it.
 */
#include <cstring>
#include <functional>

#include "runtime/base/heap.h"
#include "runtime/base/strings_parts.h"

// A variable's block holds the text, its NUL and 4 spare bytes.

namespace {

// The text's NUL plus the 4 spare bytes.
constexpr size_t STRING_SPARE = 5;

char* new_block(const char* text) {
    size_t length = std::strlen(text);
    auto* block = static_cast<char*>(heap_alloc(string_heap(), length + STRING_SPARE));
    if (block) std::memcpy(block, text, length + 1);
    return block;
}

bool inside_block(const char* block, const char* text) {
    // std::less_equal gives a total order even for pointers into unrelated blocks, where plain <=
    // is unspecified.
    std::less_equal<const char*> le;
    return block && le(block, text) && le(text, block + std::strlen(block));
}

}  // namespace

void make_string(StringVar* var, const char* text) {
    if (!var) return;
    char* block = text && string_heap() ? new_block(text) : nullptr;  // before the old block goes: text may lie in it
    free_string(var);
    *var = block;
}

void assign_string(StringVar* var, const char* text) {
    if (!var) return;
    // A null text empties the variable, and so does the lack of a string heap.
    if (!text || !string_heap()) return free_string(var);
    if (inside_block(*var, text)) return make_string(var, text);  // resizing could move the text away
    size_t length = std::strlen(text);
    auto* block = static_cast<char*>(heap_realloc(string_heap(), *var, length + STRING_SPARE));
    // When the resize fails, the variable keeps its old text.
    if (!block) return;
    std::memcpy(block, text, length + 1);
    *var = block;
}

void free_string(StringVar* var) {
    if (!var || !*var) return;
    heap_free(string_heap(), *var);
    *var = nullptr;
}

const char* string_text(StringVar var) { return var ? var : ""; }

SourceText::SourceText(const char* text) : text_(text) {
    if (!inside_temp(text)) return;
    size_t length = std::strlen(text);
    copy_ = static_cast<char*>(heap_alloc(string_heap(), length + 1));
    if (copy_) std::memcpy(copy_, text, length + 1);
    // If the copy can't be allocated, the argument reads as empty rather than pointing into the
    // area.
    text_ = copy_ ? copy_ : "";
}

SourceText::~SourceText() { heap_free(string_heap(), copy_); }
