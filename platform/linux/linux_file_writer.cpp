#include "platform/linux/linux_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

// Only regular files: a device or pipe under the chosen name is refused, so
// a failed save never deletes anything but the file it made.
int LinuxFileWriter::create(const char* path) {
    int fd = ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        (void)::close(fd);
        return -1;
    }
    return fd;
}

bool LinuxFileWriter::write(int file, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = ::write(file, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;  // a full disk, an I/O error
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

bool LinuxFileWriter::close(int file) { return ::close(file) == 0; }

bool LinuxFileWriter::remove(const char* path) { return ::unlink(path) == 0; }

}  // namespace platform
