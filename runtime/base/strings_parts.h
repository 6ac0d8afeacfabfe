// Inside the string library: the temporary area's state and a guard for text
// arguments that lie in the area a result is about to overwrite or move.
#pragma once
#include <cstdint>

#include "runtime/base/strings.h"

TempStringArea* temp_state();                    // the area, or null while stopped
int32_t resolve_position(int32_t position);      // TEMP_AT_TOP becomes the top; kept within 0..top
bool inside_temp(const char* text);              // true if text points into the area's buffer

// A text argument, copied to the string heap when it lies inside the
// temporary area; freed when the guard goes.
class SourceText {
public:
    explicit SourceText(const char* text);
    ~SourceText();
    SourceText(const SourceText&) = delete;
    SourceText& operator=(const SourceText&) = delete;
    const char* get() const { return text_; }

private:
    const char* text_;
    char* copy_ = nullptr;
};

// Writes length bytes of text at position as one result and returns the position.
int32_t write_temp_result(const char* text, int32_t length, int32_t position);
