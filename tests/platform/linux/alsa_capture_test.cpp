// The ALSA capture through ALSA's own plugins, configured by
// alsa_capture.conf beside this file: a raw file of a simulated dial's
// signal stands in for the card's input. No sound card is opened.
#include "platform/linux/alsa_capture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "platform/sim/sim_signal.h"
#include "tests/platform/temp_dir.h"

namespace platform {
namespace {

using sim::DIAL_NSA;
using sim::DIAL_NSI;
using sim::InputModel;
using sim::SimDial;
using sim::SimSignal;

class AlsaCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSA_CONFIG_PATH", WP_ALSA_TEST_CONF, 1);
        setenv("WP_CAPTURE_RAW", raw_path().c_str(), 1);
        std::ofstream(raw_path(), std::ios::binary);   // the file plugin needs its input to be there
    }
    void TearDown() override {
        capture.close();
        unsetenv("ALSA_CONFIG_PATH");
        unsetenv("WP_CAPTURE_RAW");
    }
    std::string raw_path() const { return dir.path() + "/input.raw"; }

    // Writes the signal's first frames as the raw input (16-bit samples in 32-bit words, as a
    // 16-bit card's driver gives them); returns them as the capture should give them.
    std::vector<float> write_input(const SimSignal& signal, size_t frames) {
        std::vector<int16_t> words(frames * 2);
        signal.render_int16(0, frames, words.data());
        std::vector<int32_t> wide(words.size());
        std::vector<float> expected(words.size());
        for (size_t i = 0; i < words.size(); ++i) {
            wide[i] = int32_t(uint32_t(int32_t(words[i])) << 16);
            expected[i] = float(words[i]) / 32768.0f;
        }
        std::ofstream(raw_path(), std::ios::binary).write(reinterpret_cast<const char*>(wide.data()),
                                                           std::streamsize(wide.size() * 4));
        return expected;
    }

    TempDir dir;
    AlsaCapture capture;
};

TEST_F(AlsaCaptureTest, ReadsTheInputAtTheFirstRateOfferedWithItsFramesCounted) {
    SimDial dial;
    dial.pause(300).digit(2).pause(300);
    const SimSignal signal(dial, 48000, {{DIAL_NSI, InputModel{.tau_ms = 10, .snr_db = 30}}, {DIAL_NSA, InputModel{}}});
    const size_t frames = size_t(signal.frame_at(dial.end_ms()));
    const std::vector<float> expected = write_input(signal, frames);

    ASSERT_EQ(capture.open("wp_stereo", 2), AUDIO_OPENED);
    EXPECT_EQ(capture.rate_hz(), 48000u);
    EXPECT_EQ(capture.channels(), 2);
    std::vector<float> got, block(1000 * 2);
    int64_t next = 0;
    while (got.size() < expected.size()) {
        const size_t want = std::min<size_t>(1000, (expected.size() - got.size()) / 2);
        const AudioRead read = capture.read(block.data(), want);
        ASSERT_EQ(read.first_frame, next) << "no frame lost";
        next += int64_t(read.frames);
        got.insert(got.end(), block.begin(), block.begin() + std::ptrdiff_t(read.frames * 2));
    }
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "sample " << i;
    // Each frame a period of the rate after the one before, on the monotonic clock.
    EXPECT_NEAR(capture.frame_reading_ms(48000) - capture.frame_reading_ms(0), 1000.0, 1e-6);
    capture.close();
    EXPECT_EQ(capture.rate_hz(), 0u);
    EXPECT_EQ(capture.read(block.data(), 10).frames, 0u);
}

TEST_F(AlsaCaptureTest, SaysWhyADeviceCannotBeUsed) {
    EXPECT_EQ(capture.open("wp_no_such_device", 1), AUDIO_NO_DEVICE);
    EXPECT_EQ(capture.open("wp_only8k", 2), AUDIO_NO_RATE);
    EXPECT_EQ(capture.open("wp_mono", 2), AUDIO_NO_CHANNELS);
    EXPECT_EQ(capture.open("wp_mono", 1), AUDIO_OPENED);
    EXPECT_EQ(capture.channels(), 1);
    EXPECT_EQ(capture.rate_hz(), 0u + AUDIO_RATES[0]);
}

TEST(AlsaErrors, MeanWhatTheUserCanDo) {
    EXPECT_EQ(audio_open_result_of(0), AUDIO_OPENED);
    for (int e : {ENOENT, ENODEV, ENXIO}) EXPECT_EQ(audio_open_result_of(-e), AUDIO_NO_DEVICE) << e;
    for (int e : {EBUSY, EAGAIN}) EXPECT_EQ(audio_open_result_of(-e), AUDIO_BUSY) << e;
    for (int e : {EACCES, EPERM}) EXPECT_EQ(audio_open_result_of(-e), AUDIO_NO_PERMISSION) << e;
    EXPECT_EQ(audio_open_result_of(-EIO), AUDIO_FAILED);
}

}  // namespace
}  // namespace platform
