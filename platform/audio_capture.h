// Platform audio capture: a sound card's input, for timing a dial wired to
// it. The program installs the ALSA capture; tests install a scripted one
// (platform/sim) that plays a simulated dial's signal in virtual time.
//
// Frames are counted from the open; a read hands over what has arrived
// without waiting, with the index of its first frame, so a jump shows lost
// frames. The capture knows when each frame was taken, on the clock's scale.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

enum AudioOpenResult {
    AUDIO_OPENED,
    AUDIO_NO_DEVICE,       // no device of that name: unknown, or the card is not plugged in
    AUDIO_BUSY,            // another program holds the device
    AUDIO_NO_PERMISSION,   // this user may not open it
    AUDIO_NO_RATE,         // it offers no rate from 44.1 to 192 kHz
    AUDIO_NO_CHANNELS,     // it cannot record as many channels as asked
    AUDIO_FAILED,          // any other refusal
};

// The rates a capture asks for, in this order: the first a device takes is used.
// 48 kHz first: most cards run at it, and it times an edge to 21 µs.
constexpr uint32_t AUDIO_RATES[] = {48000, 44100, 96000, 88200, 192000, 176400};

struct AudioRead {
    size_t frames;         // frames copied; 0 when nothing has arrived
    int64_t first_frame;   // index of the first of them since the open
};

class AudioCapture {
public:
    virtual ~AudioCapture() = default;
    // Opens a device by its ALSA name ("default", "hw:1", ...) for 1 or 2 channels at the first rate of AUDIO_RATES it takes, and starts it.
    virtual AudioOpenResult open(const char* device, int channels) = 0;
    virtual uint32_t rate_hz() const = 0;   // of the open device; 0 when closed
    virtual int channels() const = 0;       // of the open device; 0 when closed
    // Copies what has arrived, up to max_frames, as interleaved floats in full scale (±1); never waits.
    virtual AudioRead read(float* samples, size_t max_frames) = 0;
    // The clock reading at which a frame was taken: platform::clock()'s milliseconds with a fraction, not wrapped.
    virtual double frame_reading_ms(int64_t frame) const = 0;
    virtual void close() = 0;               // stops and releases the device; nothing when closed
};

void install_audio_capture(AudioCapture* capture);   // not owned; null restores the ALSA capture
AudioCapture& audio_capture();                       // the installed capture

const char* audio_open_result_name(AudioOpenResult result);   // "no device", "busy", ... for logs and tests

}  // namespace platform
