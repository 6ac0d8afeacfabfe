/*
 * Byte comparison, search and removal on NUL-terminated texts. remove_string builds its result in
 * the temporary area: it reserves the input's length plus one, which the result can never exceed,
 * then releases whatever copy_without didn't fill.
 */
#include <cstring>

#include "runtime/base/strings_parts.h"

namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool matches_at(const char* text, const char* pattern, size_t length, bool ignore_case) {
    if (!ignore_case) return std::strncmp(text, pattern, length) == 0;
    for (size_t i = 0; i < length; ++i) {
        // Stopping at the text's NUL keeps a match from running past the text's end.
        if (text[i] == '\0' || ascii_lower(text[i]) != ascii_lower(pattern[i])) return false;
    }
    return true;
}

// Copies text to out, leaving out up to `count` matches of pattern found from
// byte `from` on; returns the length written.
int32_t copy_without(const char* text, const char* pattern, bool ignore_case, size_t from, int32_t count, char* out) {
    size_t pattern_length = std::strlen(pattern);
    size_t length = std::strlen(text);
    size_t in = 0, written = 0;
    for (; in < from && in < length; ++in) out[written++] = text[in];
    while (in < length) {
        // Matches never overlap: scanning resumes behind each one. A negative count never reaches
        // 0, so it removes every match. The pattern must be non-empty unless count is 0, since a
        // zero-length match doesn't advance in. Example: "aXbXc" with "X" and count 1 gives
        // "abXc", length 4.
        if (count != 0 && matches_at(text + in, pattern, pattern_length, ignore_case)) {
            in += pattern_length;
            if (count > 0) count--;
        } else {
            out[written++] = text[in++];
        }
    }
    return int32_t(written);
}

}  // namespace

int32_t strings_equal(const char* a, const char* b) {
    return std::strcmp(a ? a : "", b ? b : "") == 0 ? 1 : 0;
}

int32_t find_text(const char* text, const char* pattern) {
    if (!text || !pattern || !*text || !*pattern) return 0;
    const char* found = std::strstr(text, pattern);
    // The position is 1-based: "ll" in "hello" gives 3.
    return found ? int32_t(found - text) + 1 : 0;
}

int32_t remove_string(const char* text, const char* pattern, int32_t flags, int32_t start, int32_t count,
                      int32_t position) {
    // The result is written into the area, which may hold (or move) either argument.
    SourceText source(text), removed(pattern);
    const char* in = source.get() ? source.get() : "";
    const char* what = removed.get() ? removed.get() : "";
    position = resolve_position(position);
    int32_t length = int32_t(std::strlen(in));
    char* out = reserve_temp(length + 1, position);
    if (!out) return position;
    // A start of 1 or less means the first byte; a start past the end leaves the text whole.
    size_t from = start < 2 ? 0 : size_t(start) - 1;
    // A count of 0 is taken as 1.
    if (count < 0) count = -1;     // every occurrence
    else if (count == 0) count = 1;
    if (!*what) count = 0;         // an empty pattern removes nothing
    int32_t written = copy_without(in, what, (flags & REMOVE_IGNORE_CASE) != 0, from, count, out);
    out[written] = '\0';
    // Removing every "b" from "abcabc" reserves 7, writes 4 and releases 3, so the top lands on
    // the result's NUL.
    release_temp(length + 1 - written);
    return position;
}

int32_t remove_text(const char* text, const char* pattern, int32_t position) {
    return remove_string(text, pattern, 0, 1, REMOVE_ALL, position);
}
