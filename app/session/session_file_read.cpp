#include <filesystem>
#include <fstream>

#include "app/session/session_loading.h"

// Only a regular file is read: a pipe or a device could make the read wait
// for ever or never end. One byte more than a session may have tells a file
// too large without reading it all.
LoadedSession load_session_file(const char* path) {
    LoadedSession loaded{};
    std::error_code error;
    if (!path || !std::filesystem::is_regular_file(path, error)) return loaded;
    std::ifstream file(path, std::ios::binary);
    if (!file) return loaded;
    std::string bytes(SESSION_MAX_BYTES + 1, '\0');
    file.read(bytes.data(), std::streamsize(bytes.size()));
    if (file.bad()) return loaded;
    bytes.resize(size_t(file.gcount()));
    loaded.readable = true;
    loaded.digits.resize(SESSION_CAPACITY);
    loaded.load = read_session(bytes.data(), bytes.size(), loaded.digits.data(), SESSION_CAPACITY);
    loaded.digits.resize(size_t(loaded.load.digits));
    return loaded;
}
