// Strings: string variables that own copies of their text in the string
// heap, the temporary area in which every string expression is built, and
// conversions between numbers and text. Texts are NUL-terminated UTF-8 byte
// strings; every operation works on bytes, and a null text counts as empty.
//
// An expression is built at the top of the temporary area: remember
// temp_top(), produce the parts one after another (each producer writes at
// the top and returns the position of its result), then store the whole with
// store_temp_string(&var, start) or use temp_text(start) and reset_temp(start).
// Results are named by positions, because the area moves when it grows: an
// address from temp_text() or reserve_temp() holds only until the next
// producer runs.
#pragma once
#include <cstdint>

using StringVar = char*;  // null is the empty text; else a string-heap block of length + 5 bytes

// The one temporary area: a growable buffer with a top position.
struct TempStringArea {
    char* buffer;      // capacity + 5 bytes in the string heap
    int32_t capacity;  // starts at 16
    int32_t top;       // byte offset just behind the last result
};

constexpr int32_t TEMP_AT_TOP = -1;       // position argument: write at the current top
constexpr int32_t REMOVE_IGNORE_CASE = 1;  // remove_string flag: ASCII letters match either case
constexpr int32_t REMOVE_ALL = -1;        // remove_string count: every occurrence

// String variables
void make_string(StringVar* var, const char* text);    // gives the variable its own copy of text (null: empty); a previous block is freed
void assign_string(StringVar* var, const char* text);  // resizes the variable's block to the text and copies it; null frees it
void free_string(StringVar* var);                      // frees the variable's block and sets it to null
const char* string_text(StringVar var);                // the variable's text, "" when empty

// The temporary area
int32_t temp_top();                                     // current top position
const char* temp_text(int32_t position);               // the text at a position ("" outside the area)
const TempStringArea* temp_area();                     // the area itself (null while the runtime is stopped)
void store_temp_string(StringVar* var, int32_t start);  // copies the text from start to the top into var; the top goes back to start
int32_t append_temp(const char* text);                 // copies text to the top (concatenation); returns where it starts
char* reserve_temp(int32_t length, int32_t position);  // room for length bytes at position; top = position + length; null while stopped
void release_temp(int32_t unused);                     // lowers the top by unused bytes and terminates the text there
void reset_temp(int32_t position);                     // sets the top to position and writes an empty text there

// Text operations; those returning text write it at position (normally the top) and return that position
int32_t strings_equal(const char* a, const char* b);   // 1 if equal byte for byte, else 0
int32_t find_text(const char* text, const char* pattern);  // 1-based position of pattern in text; 0 if absent or either empty
int32_t remove_string(const char* text, const char* pattern, int32_t flags, int32_t start, int32_t count,
                      int32_t position = TEMP_AT_TOP);  // text without (count, or all) occurrences of pattern from 1-based start
int32_t remove_text(const char* text, const char* pattern, int32_t position = TEMP_AT_TOP);  // text without every occurrence

// Numbers and text
int32_t int_to_text(int64_t value, int32_t position = TEMP_AT_TOP);  // decimal digits, "-" for negatives
int32_t float_to_text(float value, int32_t decimals, int32_t position = TEMP_AT_TOP);  // fixed point with "."; decimals -1: up to 10, trailing zeros cut
int64_t text_to_number(const char* text);  // decimal, "$" hex or "%" binary after spaces, tabs and one sign; wraps at 64 bits

// Runtime start and stop
void start_strings();  // creates the string heap and the temporary area
void stop_strings();   // frees the temporary area and destroys the string heap with every variable's block
