// Inside app/session: a session file read from the disk, and a loaded
// session put in the program's place of the one it had.
#pragma once
#include <string>
#include <vector>

#include "app/session/session_format.h"

struct LoadedSession {
    bool readable;                    // false: the file could not be read at all (missing, a folder, a device)
    SessionLoad load;
    std::vector<SessionDigit> digits;   // load.digits of them
};

LoadedSession load_session_file(const char* path);   // bounded: never more than SESSION_MAX_BYTES + 1 read
void show_loaded_session(const LoadedSession& loaded);   // series, session, strips, read-outs as they were when it was written
int32_t loaded_text(const LoadedSession& loaded, const char* path);   // what was loaded and what was skipped, at the top of the temporary area
