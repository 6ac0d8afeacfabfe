#include <unistd.h>

#include <cstring>

#include "runtime/base/arrays.h"
#include "runtime/base/strings_parts.h"

// The one place the array library asks the system for the working directory.
// A path longer than 260 characters gives "" rather than a cut-off (wrong) path.

namespace {
constexpr int32_t MAX_DIRECTORY = 260;
}

int32_t current_directory(int32_t position) {
    position = resolve_position(position);
    char* out = reserve_temp(MAX_DIRECTORY + 2, position);
    if (!out) return position;
    int32_t length = 0;
    if (getcwd(out, MAX_DIRECTORY + 1)) {
        length = int32_t(std::strlen(out));
        if (length == 0 || out[length - 1] != '/') out[length++] = '/';
        if (length > MAX_DIRECTORY) length = 0;
    }
    out[length] = '\0';
    release_temp(MAX_DIRECTORY + 2 - length);
    return position;
}
