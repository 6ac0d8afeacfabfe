/*
 * Accepts a name only when every byte is printable and not in a fixed set of reserved punctuation.
 */
#include <cstring>

#include "runtime/base/arrays.h"

int32_t valid_file_name(const char* text) {
    if (!text || !*text) return 0;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c)
        if (*c < 32 || std::strchr("\"*/:<>?\\|", *c)) return 0;
    return 1;
}
