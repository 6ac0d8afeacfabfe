#include "runtime/graphics/bmp/output_file.h"

#include "platform/file_writer.h"

OutputFile::OutputFile(const char* path) : file_(platform::file_writer().create(path)) {}

OutputFile::~OutputFile() {
    if (opened()) platform::file_writer().discard(file_);
}

bool OutputFile::write(const void* data, size_t size) {
    if (!opened() || failed_) return false;
    if (!platform::file_writer().write(file_, data, size)) failed_ = true;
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
    return platform::file_writer().commit(file);
}
