// Fuzz target: arbitrary bytes as a recording. Whatever the bytes, the
// reader must refuse them with a reason or read them, and what it reads goes
// through the edge finder, without reading or writing outside any buffer.
// The bytes go into an in-memory file, opened by its path like any other.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "app/sound/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int fd = memfd_create("recording", MFD_CLOEXEC);
    static char path[64];
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size)) return 0;
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    RecordingEdges recording;
    if (open_recording(&recording, path, SOUND_NSR) != platform::SOUND_FILE_OK) return 0;
    SoundEdge edge;
    double ms;
    while (next_recording_edge(&recording, &edge, &ms)) {
    }
    return 0;
}
