#include "platform/sim/sim_audio_capture.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_platform.h"

namespace platform::sim {
namespace {

TEST(SimAudioCapture, RefusesAsItsDevicesAreScripted) {
    SimPlatform sim;
    sim.audio.add_device({.name = "busy", .refusal = AUDIO_BUSY});
    sim.audio.add_device({.name = "phone", .rates = {8000, 16000}});
    sim.audio.add_device({.name = "mono", .max_channels = 1});
    AudioCapture& capture = audio_capture();
    EXPECT_EQ(&capture, &sim.audio);
    EXPECT_EQ(capture.open("nothing", 1), AUDIO_NO_DEVICE);
    EXPECT_EQ(capture.open("busy", 1), AUDIO_BUSY);
    EXPECT_EQ(capture.open("phone", 1), AUDIO_NO_RATE);
    EXPECT_EQ(capture.open("mono", 2), AUDIO_NO_CHANNELS);
    EXPECT_EQ(capture.open("mono", 1), AUDIO_OPENED);
    EXPECT_EQ(sim.audio.opens().size(), 5u);
}

TEST(SimAudioCapture, TakesTheFirstPreferredRateTheDeviceHas) {
    SimPlatform sim;
    sim.audio.add_device({.name = "hifi", .rates = {192000, 96000, 44100}});
    ASSERT_EQ(sim.audio.open("hifi", 2), AUDIO_OPENED);
    EXPECT_EQ(sim.audio.rate_hz(), 44100u);
    EXPECT_EQ(sim.audio.channels(), 2);
}

TEST(SimAudioCapture, FramesArriveInPeriodsAsTimePassesAndAreLostWhenLeftUnread) {
    SimPlatform sim(1000);
    SimDial dial;
    dial.start_at(0).pause(1500).digit(1).pause(500);
    sim.audio.add_device({.name = "default", .rates = {48000}, .period_frames = 240, .buffer_frames = 4800});
    sim.audio.attach_dial("default", &dial, {{DIAL_NSI, InputModel{.step = 0.5, .snr_db = SIGNAL_NO_NOISE}}});
    ASSERT_EQ(sim.audio.open("default", 1), AUDIO_OPENED);
    std::vector<float> block(48000);
    EXPECT_EQ(sim.audio.read(block.data(), block.size()).frames, 0u) << "nothing yet";
    sim.clock.advance(7);   // 336 frames: one period of 240
    AudioRead read = sim.audio.read(block.data(), block.size());
    EXPECT_EQ(read.frames, 240u);
    EXPECT_EQ(read.first_frame, 0);
    EXPECT_DOUBLE_EQ(sim.audio.frame_reading_ms(240), 1005.0);
    // Left 200 ms unread: only the last 100 ms (the buffer) are still there.
    sim.clock.advance(200);
    read = sim.audio.read(block.data(), block.size());
    EXPECT_EQ(read.first_frame, int64_t(9840 - 4800));
    EXPECT_EQ(read.frames, 4800u);
    // Read every 50 ms from here: nothing more is lost. The dial's first opening at script
    // time 1700 ms is frame (1700 - 1000) * 48 of the capture.
    std::vector<float> heard;
    const int64_t first = read.first_frame + int64_t(read.frames);
    for (int pass = 0; pass < 12; ++pass) {
        sim.clock.advance(50);
        while ((read = sim.audio.read(block.data(), 1000)).frames > 0) {
            EXPECT_EQ(read.first_frame, first + int64_t(heard.size()));
            heard.insert(heard.end(), block.begin(), block.begin() + std::ptrdiff_t(read.frames));
        }
    }
    const size_t opening = size_t(700 * 48 - first);
    ASSERT_LT(opening, heard.size());
    EXPECT_EQ(heard[opening - 1], 0.0f);
    EXPECT_LT(heard[opening], -0.4f);
    sim.audio.close();
    EXPECT_EQ(sim.audio.read(block.data(), 10).frames, 0u);
}

}  // namespace
}  // namespace platform::sim
