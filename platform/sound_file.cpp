#include "platform/sound_file.h"

#include "platform/linux/sndfile_reader.h"

namespace platform {
namespace {
SoundFileReader* g_reader = nullptr;

SoundFileReader& sndfile_reader() {
    static SndfileReader reader;
    return reader;
}
}  // namespace

SoundFileFailure sound_format_failure(const SoundFileFormat& format, uint64_t bytes) {
    if (bytes > SOUND_FILE_MAX_BYTES) return SOUND_FILE_TOO_LARGE;
    if (format.channels > SOUND_FILE_MAX_CHANNELS) return SOUND_FILE_TOO_MANY_CHANNELS;
    if (format.channels < 1) return SOUND_FILE_NOT_AUDIO;
    if (format.rate_hz < SOUND_FILE_MIN_RATE) return SOUND_FILE_RATE_TOO_LOW;
    if (format.rate_hz > SOUND_FILE_MAX_RATE) return SOUND_FILE_RATE_TOO_HIGH;
    if (format.frames > int64_t(SOUND_FILE_MAX_SECONDS) * format.rate_hz) return SOUND_FILE_TOO_LONG;
    if (format.frames <= 0) return SOUND_FILE_EMPTY;
    return SOUND_FILE_OK;
}

const char* sound_file_failure_name(SoundFileFailure failure) {
    switch (failure) {
    case SOUND_FILE_OK: return "ok";
    case SOUND_FILE_UNREADABLE: return "unreadable";
    case SOUND_FILE_EMPTY: return "empty";
    case SOUND_FILE_NOT_AUDIO: return "not audio";
    case SOUND_FILE_TRUNCATED: return "truncated";
    case SOUND_FILE_DAMAGED: return "damaged";
    case SOUND_FILE_TOO_LARGE: return "too large";
    case SOUND_FILE_TOO_LONG: return "too long";
    case SOUND_FILE_RATE_TOO_LOW: return "rate too low";
    case SOUND_FILE_RATE_TOO_HIGH: return "rate too high";
    case SOUND_FILE_TOO_MANY_CHANNELS: return "too many channels";
    }
    return "?";
}

void install_sound_file_reader(SoundFileReader* reader) { g_reader = reader; }
SoundFileReader& sound_file_reader() { return g_reader ? *g_reader : sndfile_reader(); }

}  // namespace platform
