#include "app/session/session_line.h"

#include <charconv>
#include <cstring>

#include "app/judge/series_digit.h"
#include "app/session/session_format.h"
#include "runtime/base/dates.h"

SessionLine begin_line(char* out, const char* word) {
    SessionLine line{out, 0, 0};
    line.room = SESSION_RECORD_BYTES - 2;   // less the line break and a NUL
    add_text(line, word);
    return line;
}

void add_text(SessionLine& line, const char* text) {
    const size_t length = std::strlen(text);
    const size_t fits = line.length + length <= line.room ? length : line.room - line.length;
    std::memcpy(line.out + line.length, text, fits);
    line.length += fits;
}

void add_key(SessionLine& line, const char* key) {
    add_text(line, " ");
    add_text(line, key);
    add_text(line, "=");
}

void add_number(SessionLine& line, int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits - 1, value);
    *result.ptr = '\0';
    add_text(line, digits);
}

void add_field(SessionLine& line, const char* key, int64_t value) {
    add_key(line, key);
    add_number(line, value);
}

void add_measured(SessionLine& line, const char* key, int32_t value) {
    add_key(line, key);
    if (value != NOT_MEASURED) add_number(line, value);
}

// Two digits, or four for the year.
static void add_padded(SessionLine& line, int32_t value, int32_t width) {
    char text[5] = {};
    for (int32_t i = width - 1; i >= 0; --i, value /= 10) text[i] = char('0' + value % 10);
    add_text(line, text);
}

void add_date(SessionLine& line, const char* key, int32_t date) {
    add_key(line, key);
    if (date < 0) return;
    add_padded(line, date_year(date), 4);
    add_text(line, "-");
    add_padded(line, date_month(date), 2);
    add_text(line, "-");
    add_padded(line, date_day(date), 2);
    add_text(line, "T");
    add_padded(line, date_hour(date), 2);
    add_text(line, ":");
    add_padded(line, date_minute(date), 2);
    add_text(line, ":");
    add_padded(line, date_second(date), 2);
}

void add_list(SessionLine& line, const char* key, const int32_t* values, int32_t count) {
    add_key(line, key);
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) add_text(line, ",");
        add_number(line, values[i]);
    }
}

void add_contacts(SessionLine& line, const char* key, int32_t bits) {
    add_key(line, key);
    if (bits & 1) add_text(line, "nsa");
    if ((bits & 3) == 3) add_text(line, ",");
    if (bits & 2) add_text(line, "nsr");
}

void add_port(SessionLine& line, const char* key, const char* port) {
    add_key(line, key);
    static const char HEX[] = "0123456789ABCDEF";
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(port); *c; ++c) {
        const bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                           std::strchr("-_./", *c) != nullptr;
        const char plain_one[2] = {char(*c), '\0'};
        const char coded[4] = {'%', HEX[*c >> 4], HEX[*c & 15], '\0'};
        add_text(line, plain ? plain_one : coded);
    }
}

size_t end_line(SessionLine& line) {
    line.out[line.length++] = '\n';
    line.out[line.length] = '\0';
    return line.length;
}
