// Files through POSIX calls: every write is carried to its last byte or
// reported as failed, and close results are checked.
#pragma once
#include "platform/file_writer.h"

namespace platform {

class LinuxFileWriter : public FileWriter {
public:
    int create(const char* path) override;
    bool write(int file, const void* data, size_t size) override;
    bool close(int file) override;
    bool remove(const char* path) override;
};

}  // namespace platform
