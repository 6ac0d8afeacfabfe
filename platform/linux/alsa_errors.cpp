#include <cerrno>

#include "platform/linux/alsa_capture.h"

namespace platform {

AudioOpenResult audio_open_result_of(int alsa_error) {
    switch (-alsa_error) {
    case 0: return AUDIO_OPENED;
    case ENOENT: case ENODEV: case ENXIO: return AUDIO_NO_DEVICE;
    case EBUSY: case EAGAIN: return AUDIO_BUSY;
    case EACCES: case EPERM: return AUDIO_NO_PERMISSION;
    default: return AUDIO_FAILED;
    }
}

}  // namespace platform
