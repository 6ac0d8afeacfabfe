// The libsndfile reader on recordings of every kind a stranger may send:
// good ones in WAV and FLAC, and each limit and fault with its reason.
#include "platform/linux/sndfile_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/temp_dir.h"
#include "tests/support/recording_files.h"

namespace platform {
namespace {

using test_recordings::write_recording;
using test_recordings::write_wav_header;

constexpr int WAV16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int FLAC16 = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;

SoundFileFailure failure_of(const std::string& path) {
    SoundFileFailure failure = SOUND_FILE_OK;
    SndfileReader reader;
    const std::unique_ptr<SoundFile> file = reader.open(path.c_str(), &failure);
    EXPECT_EQ(file == nullptr, failure != SOUND_FILE_OK) << path;
    return failure;
}

// A ramp, so every sample is told apart and a swapped channel shows.
std::vector<float> ramp(size_t frames, int channels) {
    std::vector<float> samples(frames * size_t(channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = float(int(i % 2000) - 1000) / 1024.0f;
    return samples;
}

TEST(SndfileReader, ReadsWavAndFlacInBlocksAsWritten) {
    TempDir dir;
    for (const int format : {WAV16, FLAC16, int(SF_FORMAT_WAV | SF_FORMAT_FLOAT), int(SF_FORMAT_WAV | SF_FORMAT_PCM_24)}) {
        const std::string path = dir.path() + "/r" + std::to_string(format);
        const std::vector<float> written = ramp(10000, 2);
        ASSERT_TRUE(write_recording(path, format, 48000, 2, written));
        SoundFileFailure failure;
        SndfileReader reader;
        const std::unique_ptr<SoundFile> file = reader.open(path.c_str(), &failure);
        ASSERT_TRUE(file) << sound_file_failure_name(failure);
        EXPECT_EQ(file->format().rate_hz, 48000u);
        EXPECT_EQ(file->format().channels, 2);
        EXPECT_EQ(file->format().frames, 10000);
        std::vector<float> read, block(999 * 2);
        for (SoundFileRead r; (r = file->read(block.data(), 999)).frames > 0;)
            read.insert(read.end(), block.begin(), block.begin() + std::ptrdiff_t(r.frames * 2));
        ASSERT_EQ(read.size(), written.size());
        EXPECT_EQ(file->read(block.data(), 999).failure, SOUND_FILE_OK) << "ended whole";
        for (size_t i = 0; i < written.size(); ++i) ASSERT_NEAR(read[i], written[i], 1.0 / 32768) << format << " at " << i;
    }
}

TEST(SndfileReader, RatesFrom44100To192000AndAtMostTwoChannels) {
    TempDir dir;
    struct Case {
        uint32_t rate;
        int channels;
        SoundFileFailure failure;
    };
    for (const Case c : {Case{8000, 1, SOUND_FILE_RATE_TOO_LOW}, Case{44099, 1, SOUND_FILE_RATE_TOO_LOW},
                         Case{44100, 1, SOUND_FILE_OK}, Case{192000, 2, SOUND_FILE_OK},
                         Case{192001, 1, SOUND_FILE_RATE_TOO_HIGH}, Case{48000, 3, SOUND_FILE_TOO_MANY_CHANNELS}}) {
        const std::string path = dir.path() + "/r" + std::to_string(c.rate) + "x" + std::to_string(c.channels) + ".wav";
        ASSERT_TRUE(write_recording(path, WAV16, c.rate, c.channels, ramp(100, c.channels)));
        EXPECT_EQ(failure_of(path), c.failure) << c.rate << " Hz, " << c.channels << " channels";
    }
}

TEST(SndfileReader, EmptyCutShortNotAudioAndUnreadableSaySo) {
    TempDir dir;
    const std::string whole = dir.path() + "/whole.wav", flac = dir.path() + "/whole.flac";
    ASSERT_TRUE(write_recording(whole, WAV16, 48000, 1, ramp(48000, 1)));
    ASSERT_TRUE(write_recording(flac, FLAC16, 48000, 1, ramp(48000, 1)));
    auto cut = [&](const std::string& from, const std::string& to, uintmax_t bytes) {
        std::filesystem::copy_file(from, to);
        std::filesystem::resize_file(to, bytes);
        return to;
    };
    dir.write("empty.wav", "");
    dir.write("text.wav", "RIFF, they said, but this is a letter and no recording at all.");
    dir.write("avi.wav", std::string("RIFF\x10\0\0\0AVI LIST", 16) + std::string(100, 'x'));
    ASSERT_TRUE(write_recording(dir.path() + "/silent.wav", WAV16, 48000, 1, {}));

    EXPECT_EQ(failure_of(dir.path() + "/empty.wav"), SOUND_FILE_EMPTY);
    EXPECT_EQ(failure_of(dir.path() + "/silent.wav"), SOUND_FILE_EMPTY) << "a header without sound";
    EXPECT_EQ(failure_of(cut(whole, dir.path() + "/half.wav", 48000)), SOUND_FILE_TRUNCATED);
    EXPECT_EQ(failure_of(cut(whole, dir.path() + "/header.wav", 44)), SOUND_FILE_TRUNCATED) << "all promised, none there";
    EXPECT_EQ(failure_of(cut(whole, dir.path() + "/stub.wav", 20)), SOUND_FILE_NOT_AUDIO);
    EXPECT_EQ(failure_of(dir.path() + "/text.wav"), SOUND_FILE_NOT_AUDIO);
    EXPECT_EQ(failure_of(dir.path() + "/avi.wav"), SOUND_FILE_NOT_AUDIO);
    EXPECT_EQ(failure_of(dir.path() + "/missing.wav"), SOUND_FILE_UNREADABLE);
    EXPECT_EQ(failure_of(dir.path()), SOUND_FILE_UNREADABLE) << "a folder";

    // A FLAC file cut short is found out where its sound ends.
    SndfileReader reader;
    SoundFileFailure failure;
    const std::string half_flac = cut(flac, dir.path() + "/half.flac", std::filesystem::file_size(flac) / 2);
    const std::unique_ptr<SoundFile> file = reader.open(half_flac.c_str(), &failure);
    ASSERT_TRUE(file) << sound_file_failure_name(failure);
    std::vector<float> block(4096);
    SoundFileRead r;
    size_t frames = 0;
    while ((r = file->read(block.data(), block.size())).frames > 0) frames += r.frames;
    EXPECT_LT(frames, 48000u);
    EXPECT_TRUE(r.failure == SOUND_FILE_TRUNCATED || r.failure == SOUND_FILE_DAMAGED) << sound_file_failure_name(r.failure);
}

TEST(SndfileReader, EnormousFilesAreRefusedBeforeTheyAreRead) {
    TempDir dir;
    const std::string path = dir.path() + "/big.wav";
    // Sparse files: the header promises what the size gives.
    const uint64_t hour_mono = uint64_t(SOUND_FILE_MAX_SECONDS) * 44100 * 2;
    ASSERT_TRUE(write_wav_header(path, 44100, 1, hour_mono, 44 + hour_mono));
    EXPECT_EQ(failure_of(path), SOUND_FILE_OK) << "an hour exactly";
    ASSERT_TRUE(write_wav_header(path, 44100, 1, hour_mono + 2, 44 + hour_mono + 2));
    EXPECT_EQ(failure_of(path), SOUND_FILE_TOO_LONG) << "one frame more";
    ASSERT_TRUE(write_wav_header(path, 48000, 2, SOUND_FILE_MAX_BYTES - 44, SOUND_FILE_MAX_BYTES));
    EXPECT_EQ(failure_of(path), SOUND_FILE_TOO_LONG) << "2 GiB exactly is not too large, but three hours long";
    ASSERT_TRUE(write_wav_header(path, 48000, 2, SOUND_FILE_MAX_BYTES - 44, SOUND_FILE_MAX_BYTES + 1));
    EXPECT_EQ(failure_of(path), SOUND_FILE_TOO_LARGE);
}

TEST(SoundFormat, LimitsOnBothSides) {
    const SoundFileFormat ok{48000, 2, 48000};
    EXPECT_EQ(sound_format_failure(ok, SOUND_FILE_MAX_BYTES), SOUND_FILE_OK);
    EXPECT_EQ(sound_format_failure(ok, SOUND_FILE_MAX_BYTES + 1), SOUND_FILE_TOO_LARGE);
    EXPECT_EQ(sound_format_failure({48000, 0, 48000}, 100), SOUND_FILE_NOT_AUDIO);
    EXPECT_EQ(sound_format_failure({48000, 1, 0}, 100), SOUND_FILE_EMPTY);
    EXPECT_EQ(sound_format_failure({48000, 1, 1}, 100), SOUND_FILE_OK);
    EXPECT_EQ(sound_format_failure({48000, 1, 3600 * 48000}, 100), SOUND_FILE_OK);
    EXPECT_EQ(sound_format_failure({48000, 1, 3600 * 48000 + 1}, 100), SOUND_FILE_TOO_LONG);
}

}  // namespace
}  // namespace platform
