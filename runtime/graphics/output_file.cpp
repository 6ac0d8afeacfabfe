#include "runtime/graphics/output_file.h"

#include "platform/file_writer.h"

OutputFile::OutputFile(const char* path) : path_(path), file_(platform::file_writer().create(path)) {}

OutputFile::~OutputFile() {
    if (opened()) discard();
}

bool OutputFile::write(const void* data, size_t size) {
    if (!opened() || failed_) return false;
    if (!platform::file_writer().write(file_, data, size)) failed_ = true;
    return !failed_;
}

bool OutputFile::finish() {
    if (!opened()) return false;
    bool closed = platform::file_writer().close(file_);
    file_ = -1;
    if (closed && !failed_) return true;
    (void)platform::file_writer().remove(path_);
    return false;
}

void OutputFile::discard() {
    failed_ = true;
    (void)finish();
}
