// The libsndfile reader: WAV (with its WAVE_FORMAT_EXTENSIBLE and RF64
// kinds) and FLAC. The first bytes must say so before libsndfile parses
// anything, so none of its other formats is reached by a stranger's file.
#pragma once
#include "platform/sound_file.h"

namespace platform {

class SndfileReader final : public SoundFileReader {
public:
    std::unique_ptr<SoundFile> open(const char* path, SoundFileFailure* failure) override;
};

}  // namespace platform
