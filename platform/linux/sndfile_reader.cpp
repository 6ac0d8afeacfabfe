#include "platform/linux/sndfile_reader.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/linux/unique_fd.h"

namespace platform {
namespace {

// Owner of an open libsndfile handle.
class Sndfile {
public:
    Sndfile(int fd, SF_INFO* info) : file_(sf_open_fd(fd, SFM_READ, info, SF_FALSE)) {}
    ~Sndfile() {
        if (file_) sf_close(file_);
    }
    Sndfile(const Sndfile&) = delete;
    Sndfile& operator=(const Sndfile&) = delete;
    SNDFILE* get() const { return file_; }

private:
    SNDFILE* file_;
};

bool wav_or_flac_magic(int fd) {
    unsigned char head[12] = {};
    if (pread(fd, head, sizeof head, 0) != ssize_t(sizeof head)) return false;
    const bool riff = std::memcmp(head, "RIFF", 4) == 0 || std::memcmp(head, "RF64", 4) == 0;
    return (riff && std::memcmp(head + 8, "WAVE", 4) == 0) || std::memcmp(head, "fLaC", 4) == 0;
}

int bytes_per_sample(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8: case SF_FORMAT_PCM_S8: return 1;
    case SF_FORMAT_PCM_16: return 2;
    case SF_FORMAT_PCM_24: return 3;
    case SF_FORMAT_PCM_32: case SF_FORMAT_FLOAT: return 4;
    case SF_FORMAT_DOUBLE: return 8;
    default: return 0;   // compressed kinds: no fixed size to check against
    }
}

// A WAV file's data chunk may promise more bytes than the file holds: libsndfile then reads what is there.
bool wav_cut_short(SNDFILE* file, const SF_INFO& info) {
    const int size = bytes_per_sample(info.format);
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC || size == 0) return false;
    SF_CHUNK_INFO wanted{};
    std::strcpy(wanted.id, "data");
    wanted.id_size = 4;
    SF_CHUNK_ITERATOR* chunk = sf_get_chunk_iterator(file, &wanted);
    SF_CHUNK_INFO data{};
    if (!chunk || sf_get_chunk_size(chunk, &data) != SF_ERR_NO_ERROR) return false;
    return data.datalen > uint64_t(info.frames) * uint64_t(info.channels) * uint64_t(size);
}

class SndfileSound final : public SoundFile {
public:
    SndfileSound(UniqueFd fd, const SF_INFO& info) : fd_(std::move(fd)), info_(info), file_(fd_.get(), &info_) {}
    bool opened() const { return file_.get() != nullptr; }
    const SF_INFO& info() const { return info_; }
    SNDFILE* handle() const { return file_.get(); }

    SoundFileFormat format() const override { return SoundFileFormat{uint32_t(info_.samplerate), info_.channels, info_.frames}; }

    SoundFileRead read(float* samples, size_t max_frames) override {
        const sf_count_t got = sf_readf_float(file_.get(), samples, sf_count_t(max_frames));
        if (got > 0) {
            done_ += got;
            return SoundFileRead{size_t(got), SOUND_FILE_OK};
        }
        if (sf_error(file_.get()) != SF_ERR_NO_ERROR) return SoundFileRead{0, SOUND_FILE_DAMAGED};
        return SoundFileRead{0, done_ < info_.frames ? SOUND_FILE_TRUNCATED : SOUND_FILE_OK};
    }

private:
    UniqueFd fd_;
    SF_INFO info_;
    Sndfile file_;
    sf_count_t done_ = 0;
};

}  // namespace

std::unique_ptr<SoundFile> SndfileReader::open(const char* path, SoundFileFailure* failure) {
    SoundFileFailure ignored;
    SoundFileFailure& result = failure ? *failure : ignored;
    UniqueFd fd(::open(path ? path : "", O_RDONLY | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (!fd.valid() || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        result = SOUND_FILE_UNREADABLE;
        return nullptr;
    }
    const uint64_t bytes = uint64_t(status.st_size);
    result = bytes == 0 ? SOUND_FILE_EMPTY : bytes > SOUND_FILE_MAX_BYTES ? SOUND_FILE_TOO_LARGE : SOUND_FILE_OK;
    if (result == SOUND_FILE_OK && !wav_or_flac_magic(fd.get())) result = SOUND_FILE_NOT_AUDIO;
    if (result != SOUND_FILE_OK) return nullptr;

    auto sound = std::make_unique<SndfileSound>(std::move(fd), SF_INFO{});
    if (!sound->opened()) {
        result = SOUND_FILE_NOT_AUDIO;
        return nullptr;
    }
    const SF_INFO& info = sound->info();
    result = sound_format_failure(sound->format(), bytes);
    if ((result == SOUND_FILE_OK || result == SOUND_FILE_EMPTY) && wav_cut_short(sound->handle(), info))
        result = SOUND_FILE_TRUNCATED;
    if (result != SOUND_FILE_OK) return nullptr;
    return sound;
}

}  // namespace platform
