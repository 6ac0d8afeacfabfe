/*
 * Turns 64-bit integers and floats into text in the temporary area, and parses decimal,
 * hexadecimal or binary text back into a 64-bit integer. int_to_text and float_to_text resolve the
 * position, reserve room, write through write_decimal or write_float, then release what was not
 * written. text_to_number reads the text in place.
 */
#include <charconv>
#include <cmath>
#include <cstring>

#include "runtime/base/strings_parts.h"

// Producers reserve a generous maximum, write, and give back the rest.

namespace {

// Digits of magnitude, most significant first, behind an optional "-".
int32_t write_decimal(char* out, uint64_t magnitude, bool negative) {
    // The largest uint64 has 20 digits, so 24 is enough.
    char digits[24];
    int32_t n = 0;
    // This is a do-while, so zero still produces one digit.
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    int32_t length = 0;
    if (negative) out[length++] = '-';
    while (n) out[length++] = digits[--n];
    out[length] = '\0';
    return length;
}

// Fixed point with `decimals` digits, always with "." whatever the locale.
int32_t write_fixed(char* out, size_t room, double value, int32_t decimals) {
    auto result = std::to_chars(out, out + room - 1, value, std::chars_format::fixed, decimals);
    // When the value does not fit in room, the result is the empty string.
    if (result.ec != std::errc()) result.ptr = out;
    *result.ptr = '\0';
    return int32_t(result.ptr - out);
}

// Drops trailing zeros after the point, then a trailing point: 2.5000 -> 2.5, 3.000 -> 3.
int32_t trim_zeros(char* text, int32_t length) {
    // Without a point nothing is trimmed, so 100 stays 100.
    if (length == 0 || text[length - 1] != '0' || !std::memchr(text, '.', size_t(length))) return length;
    while (text[length - 1] == '0') length--;
    if (text[length - 1] == '.') length--;
    text[length] = '\0';
    return length;
}

int32_t write_float(char* out, size_t room, float value, int32_t decimals) {
    if (std::isnan(value)) return int32_t(std::strlen(std::strcpy(out, "NaN")));
    if (std::isinf(value)) return int32_t(std::strlen(std::strcpy(out, value > 0 ? "+Infinity" : "-Infinity")));
    double wide = value == 0.0f ? 0.0 : double(value);  // negative zero prints as zero
    // -1 asks for the shortest form: 2.5f prints as 2.5000000000 and is then trimmed to 2.5.
    if (decimals == -1) return trim_zeros(out, write_fixed(out, room, wide, 10));
    if (decimals < 0) decimals = 0;
    if (decimals > 512) decimals = 512;
    return write_fixed(out, room, wide, decimals);
}

int digit_value(char c, int base) {
    // 99 is never below a base of 2, 10 or 16, so any non-digit ends the number.
    int value = 99;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}

}  // namespace

int32_t int_to_text(int64_t value, int32_t position) {
    position = resolve_position(position);
    bool fits_32 = value >= INT32_MIN && value <= INT32_MAX;
    int32_t reserved = fits_32 ? 32 : 64;
    char* out = reserve_temp(reserved, position);
    if (!out) return position;
    // Negating in unsigned arithmetic gives INT64_MIN its magnitude, 9223372036854775808, without
    // signed overflow.
    uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    release_temp(reserved - write_decimal(out, magnitude, value < 0));
    return position;
}

int32_t float_to_text(float value, int32_t decimals, int32_t position) {
    constexpr int32_t RESERVED = 1024;  // 39 integer digits, the point and 512 decimals fit
    position = resolve_position(position);
    char* out = reserve_temp(RESERVED, position);
    if (!out) return position;
    release_temp(RESERVED - write_float(out, RESERVED, value, decimals));
    return position;
}

int64_t text_to_number(const char* text) {
    if (!text) return 0;
    while (*text == ' ' || *text == '\t') text++;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') text++;
    int base = 10;
    // After the sign, $ selects base 16 and % selects base 2: -$1F gives -31 and %101 gives 5.
    // Reading stops at the first character that is not a digit of the base.
    if (*text == '$') base = 16;
    else if (*text == '%') base = 2;
    if (base != 10) text++;
    uint64_t value = 0;  // unsigned, so overflow wraps
    for (int digit; (digit = digit_value(*text, base)) >= 0; text++) value = value * uint64_t(base) + uint64_t(digit);
    return int64_t(negative ? uint64_t(0) - value : value);
}
