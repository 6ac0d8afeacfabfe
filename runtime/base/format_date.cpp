#include <cstring>

#include "runtime/base/dates.h"
#include "runtime/base/strings_parts.h"

// Every token's text is no longer than the token, so the result fits in the
// mask's length: reserve that, write, give back the rest.

namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// True if text starts with the lower-case token, in any case.
bool token_at(const char* text, const char* token) {
    for (; *token; ++text, ++token)
        if (ascii_lower(*text) != *token) return false;
    return true;
}

char* put_digits(char* out, int32_t value, int32_t digits) {
    for (int32_t i = digits - 1; i >= 0; --i, value /= 10) out[i] = char('0' + value % 10);
    return out + digits;
}

// Replaces the token behind a '%' (mask points at it); returns the mask
// characters used, 0 when no token follows.
int32_t put_token(const char* mask, DateValue date, char** out) {
    struct Token {
        const char* text;
        int32_t (*field)(DateValue);
        int32_t digits;
    } static const tokens[] = {
        {"yyyy", date_year, 4}, {"yy", date_year, 2}, {"mm", date_month, 2}, {"dd", date_day, 2},
        {"hh", date_hour, 2},   {"ii", date_minute, 2}, {"ss", date_second, 2},
    };
    for (const Token& token : tokens) {
        if (!token_at(mask + 1, token.text)) continue;
        *out = put_digits(*out, token.field(date) % (token.digits == 2 ? 100 : 10000), token.digits);
        return 1 + int32_t(std::strlen(token.text));
    }
    return 0;
}

}  // namespace

int32_t format_date(const char* mask, DateValue date, int32_t position) {
    SourceText copy(mask);  // the result may overwrite or move a mask from the area
    const char* in = copy.get() ? copy.get() : "";
    position = resolve_position(position);
    int32_t length = int32_t(std::strlen(in));
    char* start = reserve_temp(length + 1, position);
    if (!start) return position;
    char* out = start;
    while (*in) {
        int32_t used = *in == '%' ? put_token(in, date, &out) : 0;
        if (used) in += used;
        else *out++ = *in++;
    }
    *out = '\0';
    release_temp(length + 1 - int32_t(out - start));
    return position;
}
