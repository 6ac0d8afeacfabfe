// Makes the small recordings in tests/data/recordings: one short digit 1 of
// a simulated dial in each kind of file the reader takes, and an 8 kHz one
// it refuses. They seed the fuzzer and are read by test_sound.
//
//     cmake --build build-test --target make_recordings && build-test/tests/sound/make_recordings tests/data/recordings
#include <cstdio>
#include <string>

#include "tests/support/recording_files.h"

using namespace platform::sim;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_recordings FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    SimDial dial;
    dial.pause(160).digit(1, DialTiming{.nsa_wind_up_ms = 20, .nsr_wind_up_ms = 20}).pause(20);
    const InputModel nsi{.step = 0.4, .tau_ms = 5, .snr_db = 30, .hum_hz = 50, .hum_share = 0.2, .seed = 11};
    const InputModel nsr{.step = 0.3, .tau_ms = 5, .polarity = -1, .snr_db = 30, .seed = 12};
    struct Kind {
        const char* name;
        int format;
        uint32_t rate;
        bool stereo;
    };
    const Kind kinds[] = {
        {"digit1_44k_mono_16bit.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, false},
        {"digit1_48k_stereo_24bit.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 48000, true},
        {"digit1_96k_mono_float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 96000, false},
        {"digit1_48k_stereo_wavex_24bit.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 48000, true},
        {"digit1_8k_mono_16bit.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, false},
    };
    for (const Kind& kind : kinds) {
        std::vector<SignalChannel> channels{{DIAL_NSI, nsi}};
        if (kind.stereo) channels.push_back({DIAL_NSR, nsr});
        // The simulated input runs at 44.1 kHz or more; an 8 kHz file keeps every sixth frame of 48 kHz.
        const uint32_t rate = kind.rate < 44100 ? 48000 : kind.rate;
        const SimSignal signal(dial, rate, channels, 0.3);
        std::vector<float> samples(size_t(signal.frame_at(dial.end_ms())) * channels.size());
        signal.render(0, samples.size() / channels.size(), samples.data());
        if (rate != kind.rate) {
            std::vector<float> kept;
            for (size_t i = 0; i < samples.size(); i += rate / kind.rate) kept.push_back(samples[i]);
            samples = kept;
        }
        if (!test_recordings::write_recording(folder + "/" + kind.name, kind.format, kind.rate, int(channels.size()), samples)) {
            std::fprintf(stderr, "make_recordings: cannot write %s\n", kind.name);
            return 1;
        }
    }
    return 0;
}
