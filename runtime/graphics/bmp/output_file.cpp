#include "runtime/graphics/bmp/output_file.h"

#include <cerrno>

#include "platform/file_writer.h"
#include "runtime/graphics/bmp_writer.h"
#include "runtime/graphics/images/image_library.h"

namespace {

int32_t save_failure_of(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return SAVE_FAILED_NO_SPACE;
    case EACCES:
    case EPERM: return SAVE_FAILED_NO_PERMISSION;
    case EROFS: return SAVE_FAILED_READ_ONLY;
    case ENOENT:
    case ENOTDIR: return SAVE_FAILED_NO_FOLDER;
    case EISDIR:
    case EINVAL: return SAVE_FAILED_NOT_A_FILE;
    case ENAMETOOLONG: return SAVE_FAILED_NAME;
    case EIO: return SAVE_FAILED_DEVICE;
    default: return SAVE_FAILED_OTHER;
    }
}

void note_save_failure(int32_t failure) {
    if (ImageLibraryState* state = image_library()) state->save_failure = failure;
}

}  // namespace

void begin_save_attempt() { note_save_failure(SAVE_FAILED_OTHER); }

OutputFile::OutputFile(const char* path) : file_(platform::file_writer().create(path)) {
    if (file_ < 0) note_save_failure(save_failure_of(errno));
}

OutputFile::~OutputFile() {
    if (opened()) platform::file_writer().discard(file_);
}

void OutputFile::fail() {
    if (!failed_) note_save_failure(save_failure_of(errno));
    failed_ = true;
}

bool OutputFile::write(const void* data, size_t size) {
    if (!opened() || failed_) return false;
    if (!platform::file_writer().write(file_, data, size)) fail();
    return !failed_;
}

bool OutputFile::finish() {
    if (!opened()) return false;
    const int file = file_;
    file_ = -1;
    if (failed_) {
        platform::file_writer().discard(file);
        return false;
    }
    if (!platform::file_writer().commit(file)) {
        fail();
        return false;
    }
    note_save_failure(SAVE_FAILED_NONE);
    return true;
}

int32_t last_save_failure() {
    const ImageLibraryState* state = image_library();
    return state ? state->save_failure : SAVE_FAILED_OTHER;
}

int32_t save_target(const char* file_name) {
    switch (platform::file_target(file_name)) {
    case platform::FileTarget::NONE: return 0;
    case platform::FileTarget::REGULAR_FILE: return 1;
    default: return 2;
    }
}
