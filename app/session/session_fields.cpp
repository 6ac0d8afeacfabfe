#include "app/session/session_fields.h"

#include <charconv>
#include <cmath>

#include "runtime/base/dates.h"

bool split_record(std::string_view line, std::string_view* word, Field* fields, int32_t* count) {
    *count = 0;
    size_t blank = line.find(' ');
    *word = line.substr(0, blank);
    while (blank != std::string_view::npos) {
        line.remove_prefix(blank + 1);
        blank = line.find(' ');
        const std::string_view token = line.substr(0, blank);
        const size_t equals = token.find('=');
        if (equals == std::string_view::npos || equals == 0 || *count >= MAX_FIELDS) return false;
        fields[(*count)++] = Field{token.substr(0, equals), token.substr(equals + 1)};
    }
    return true;
}

const Field* find_field(const Field* fields, int32_t count, std::string_view key) {
    for (int32_t i = count - 1; i >= 0; --i)
        if (fields[i].key == key) return &fields[i];
    return nullptr;
}

// Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
bool valid_utf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t more = 0;
        uint32_t low = 0, point = 0;
        if ((c & 0xE0) == 0xC0) more = 1, low = 0x80, point = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) more = 2, low = 0x800, point = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) more = 3, low = 0x10000, point = c & 0x07;
        else return false;
        if (i + more >= n) return false;
        for (size_t k = 1; k <= more; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            point = point << 6 | (s[i + k] & 0x3F);
        }
        if (point < low || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

bool read_number(std::string_view text, int64_t low, int64_t high, int32_t* out) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || value < low || value > high) return false;
    *out = int32_t(value);
    return true;
}

bool read_float(std::string_view text, float low, float high, float* out) {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value) || value < low || value > high)
        return false;
    *out = value;
    return true;
}

bool read_list(std::string_view text, int32_t low, int32_t high, int32_t* out, int32_t capacity, int32_t* count, bool* too_many) {
    *count = 0;
    *too_many = false;
    if (text.empty()) return true;
    for (;;) {
        const size_t comma = text.find(',');
        int32_t value = 0;
        if (!read_number(text.substr(0, comma), low, high, &value)) return false;
        if (*count < capacity) {
            if (*count > 0 && value < out[*count - 1]) return false;
            out[(*count)++] = value;
        } else {
            *too_many = true;
        }
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

bool read_date(std::string_view text, int32_t* out) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') return false;
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!read_number(text.substr(0, 4), 0, 9999, &year) || !read_number(text.substr(5, 2), 0, 99, &month) ||
        !read_number(text.substr(8, 2), 0, 99, &day) || !read_number(text.substr(11, 2), 0, 99, &hour) ||
        !read_number(text.substr(14, 2), 0, 99, &minute) || !read_number(text.substr(17, 2), 0, 99, &second))
        return false;
    *out = make_date(year, month, day, hour, minute, second);
    return *out != DATE_INVALID;
}

bool read_contacts(std::string_view text, int32_t* bits) {
    *bits = 0;
    if (text.empty()) return true;
    for (;;) {
        const size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        if (name == "nsa") *bits |= 1;
        else if (name == "nsr") *bits |= 2;
        else return false;
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

bool read_name(std::string_view text, const char* const* names, int32_t count, int32_t* index) {
    for (int32_t i = 0; i < count; ++i) {
        if (text != names[i]) continue;
        *index = i;
        return true;
    }
    return false;
}

static int32_t hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool read_port(std::string_view text, char* out, size_t room) {
    size_t length = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size()) return false;
            const int32_t high = hex_value(text[i + 1]), low = hex_value(text[i + 2]);
            if (high < 0 || low < 0 || (high | low) == 0) return false;
            c = char(high << 4 | low);
            i += 2;
        }
        if (length + 1 >= room) return false;
        out[length++] = c;
    }
    out[length] = '\0';
    return valid_utf8(std::string_view(out, length));
}
