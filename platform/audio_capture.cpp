#include "platform/audio_capture.h"

#include "platform/linux/alsa_capture.h"

namespace platform {
namespace {
AudioCapture* g_capture = nullptr;

AudioCapture& alsa_capture() {
    static AlsaCapture capture;
    return capture;
}
}  // namespace

void install_audio_capture(AudioCapture* capture) { g_capture = capture; }
AudioCapture& audio_capture() { return g_capture ? *g_capture : alsa_capture(); }

const char* audio_open_result_name(AudioOpenResult result) {
    switch (result) {
    case AUDIO_OPENED: return "opened";
    case AUDIO_NO_DEVICE: return "no device";
    case AUDIO_BUSY: return "busy";
    case AUDIO_NO_PERMISSION: return "no permission";
    case AUDIO_NO_RATE: return "no rate from 44.1 to 192 kHz";
    case AUDIO_NO_CHANNELS: return "not that many channels";
    case AUDIO_FAILED: return "failed";
    }
    return "?";
}

}  // namespace platform
