// Platform sound files: a recording (WAV or FLAC, as Audacity exports them)
// read in blocks, never whole. The file may come from anyone: every limit
// below is checked before a sample is read, and every failure is a result
// with its reason. The program installs the libsndfile reader.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

enum SoundFileFailure {
    SOUND_FILE_OK,
    SOUND_FILE_UNREADABLE,          // cannot be opened: missing, not permitted, a folder
    SOUND_FILE_EMPTY,               // no bytes, or no sound in it
    SOUND_FILE_NOT_AUDIO,           // not a WAV or FLAC recording
    SOUND_FILE_TRUNCATED,           // ends before the length its header gives: cut off while recorded or copied
    SOUND_FILE_DAMAGED,             // the sound data cannot be decoded
    SOUND_FILE_TOO_LARGE,           // more bytes than SOUND_FILE_MAX_BYTES
    SOUND_FILE_TOO_LONG,            // longer than SOUND_FILE_MAX_SECONDS
    SOUND_FILE_RATE_TOO_LOW,        // below 44.1 kHz, a telephone recording at 8 kHz say: too coarse to time
    SOUND_FILE_RATE_TOO_HIGH,       // above 192 kHz
    SOUND_FILE_TOO_MANY_CHANNELS,   // more than two
};

constexpr uint64_t SOUND_FILE_MAX_BYTES = uint64_t(2) << 30;   // 2 GiB: an hour of stereo at 96 kHz in 24 bits fits
constexpr uint32_t SOUND_FILE_MAX_SECONDS = 3600;               // a session of dialling is minutes
constexpr uint32_t SOUND_FILE_MIN_RATE = 44100;                 // a frame of 23 µs, well under the 0.1 ms an edge needs
constexpr uint32_t SOUND_FILE_MAX_RATE = 192000;
constexpr int SOUND_FILE_MAX_CHANNELS = 2;

struct SoundFileFormat {
    uint32_t rate_hz;
    int channels;
    int64_t frames;   // as the header gives it
};

struct SoundFileRead {
    size_t frames;                // frames copied; 0 at the end or on a failure
    SoundFileFailure failure;     // SOUND_FILE_OK, or why the reading ended early
};

class SoundFile {
public:
    virtual ~SoundFile() = default;
    virtual SoundFileFormat format() const = 0;
    // The next frames, up to max_frames, as interleaved floats in full scale (±1); samples has room for max_frames.
    virtual SoundFileRead read(float* samples, size_t max_frames) = 0;
};

class SoundFileReader {
public:
    virtual ~SoundFileReader() = default;
    // Opens a recording; null with the reason when it cannot be read or breaks a limit.
    virtual std::unique_ptr<SoundFile> open(const char* path, SoundFileFailure* failure) = 0;
};

// The limits every reader applies to a recording of this format and size: SOUND_FILE_OK or the first it breaks.
SoundFileFailure sound_format_failure(const SoundFileFormat& format, uint64_t bytes);
const char* sound_file_failure_name(SoundFileFailure failure);   // "truncated", ... for logs and tests

void install_sound_file_reader(SoundFileReader* reader);   // not owned; null restores the libsndfile reader
SoundFileReader& sound_file_reader();                      // the installed reader

}  // namespace platform
