// Recordings for tests: a simulated signal written as WAV or FLAC with
// libsndfile, and WAV headers written by hand for the files libsndfile
// would not make (cut short, or enormous and sparse).
#pragma once
#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sim/sim_signal.h"

namespace test_recordings {

// Writes interleaved floats in the given libsndfile format (SF_FORMAT_WAV | SF_FORMAT_PCM_16, ...); false on failure.
inline bool write_recording(const std::string& path, int format, uint32_t rate_hz, int channels,
                            const std::vector<float>& samples) {
    SF_INFO info{};
    info.samplerate = int(rate_hz);
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    const sf_count_t frames = sf_count_t(samples.size()) / channels;
    const bool written = sf_writef_float(file, samples.data(), frames) == frames;
    return sf_close(file) == 0 && written;
}

// A signal's frames up to a script time, written as a recording.
inline bool write_signal(const std::string& path, int format, const platform::sim::SimSignal& signal, double until_ms) {
    const int64_t frames = signal.frame_at(until_ms);
    std::vector<float> samples(size_t(frames) * size_t(signal.channels()));
    signal.render(0, size_t(frames), samples.data());
    return write_recording(path, format, signal.rate_hz(), signal.channels(), samples);
}

// A canonical 44-byte header of 16-bit PCM whose data chunk promises data_bytes; the file is then
// stretched (sparsely) to file_bytes.
inline bool write_wav_header(const std::string& path, uint32_t rate_hz, uint16_t channels, uint64_t data_bytes,
                             uint64_t file_bytes) {
    unsigned char h[44] = {};
    auto put32 = [&](int at, uint32_t v) { for (int i = 0; i < 4; ++i) h[at + i] = uint8_t(v >> (8 * i)); };
    auto put16 = [&](int at, uint16_t v) { h[at] = uint8_t(v); h[at + 1] = uint8_t(v >> 8); };
    std::memcpy(h, "RIFF", 4);
    put32(4, uint32_t(std::min<uint64_t>(data_bytes + 36, UINT32_MAX)));
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(16, 16);                          // fmt chunk size
    put16(20, 1);                           // PCM
    put16(22, channels);
    put32(24, rate_hz);
    put32(28, rate_hz * channels * 2);      // bytes per second
    put16(32, uint16_t(channels * 2));      // block align
    put16(34, 16);                          // bits per sample
    std::memcpy(h + 36, "data", 4);
    put32(40, uint32_t(std::min<uint64_t>(data_bytes, UINT32_MAX)));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, h, sizeof h) == ssize_t(sizeof h) && ::ftruncate(fd, off_t(file_bytes)) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace test_recordings
