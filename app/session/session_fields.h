// Reading the values of a session file's fields: each takes the text of
// one value and gives false for anything but a well-formed value in its
// range, so a damaged field never becomes a number the judging trusts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr int32_t MAX_FIELDS = 48;   // far more than any record of this version has

struct Field {
    std::string_view key, value;
};

// A record's line split at blanks into its word and its "key=value" fields;
// false for a field without "=" or more fields than MAX_FIELDS.
bool split_record(std::string_view line, std::string_view* word, Field* fields, int32_t* count);
const Field* find_field(const Field* fields, int32_t count, std::string_view key);   // the last of that key; null if none

bool valid_utf8(std::string_view text);   // well-formed UTF-8 without NUL
bool read_number(std::string_view text, int64_t low, int64_t high, int32_t* out);
bool read_float(std::string_view text, float low, float high, float* out);
// Numbers separated by commas, each from low to high and none below the one
// before; up to capacity are kept, *too_many set when there were more.
bool read_list(std::string_view text, int32_t low, int32_t high, int32_t* out, int32_t capacity, int32_t* count, bool* too_many);
bool read_date(std::string_view text, int32_t* out);   // 2024-05-01T20:15:03
bool read_contacts(std::string_view text, int32_t* bits);   // "", "nsa", "nsr", "nsa,nsr"
bool read_name(std::string_view text, const char* const* names, int32_t count, int32_t* index);
bool read_port(std::string_view text, char* out, size_t room);   // %XX decoded, no NUL, room with its NUL
