#include "platform/sim/sim_line_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace platform::sim {
namespace {

// Cuts the file after its last line break: an unfinished record goes.
bool drop_unfinished_line(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    off_t end = info.st_size;
    for (char c = 0; end > 0; --end)
        if (::pread(fd, &c, 1, end - 1) != 1 || c == '\n') break;
    return ::ftruncate(fd, end) == 0;
}

}  // namespace

bool SimLineLog::put(const char* data, size_t size) {
    if (dead_) return true;
    if (fault_ != LogFault::NONE) return false;
    if (!answering_) {
        fault_ = LogFault::NO_ANSWER;
        return false;
    }
    size_t fits = size;
    if (room_ >= 0 && int64_t(size) > room_) fits = size_t(room_);
    if (fits > 0 && ::write(fd_, data, fits) != ssize_t(fits)) fault_ = LogFault::FAILED;
    if (room_ >= 0) room_ -= int64_t(fits);
    if (fits < size && fault_ == LogFault::NONE) fault_ = LogFault::DISK_FULL;
    return fault_ == LogFault::NONE;
}

bool SimLineLog::open(const char* path, LogStart start, const char* opening, size_t size) {
    close();
    fault_ = LogFault::NONE;
    if (dead_) return false;
    opened.push_back(path);
    if (refusal_ != LogFault::NONE) {
        fault_ = refusal_;
        return false;
    }
    const std::filesystem::path file(path);
    std::error_code error;
    if (start == LogStart::NEW) std::filesystem::create_directories(file.parent_path(), error);
    const int flags = start == LogStart::NEW ? O_WRONLY | O_CREAT | O_EXCL | O_APPEND : O_RDWR | O_APPEND;
    fd_ = ::open(path, flags | O_CLOEXEC, 0666);
    if (fd_ < 0 || (start == LogStart::CONTINUE && !drop_unfinished_line(fd_))) {
        close();
        fault_ = LogFault::FAILED;
        return false;
    }
    if (put(opening, size)) return true;
    if (start == LogStart::NEW) std::filesystem::remove(file, error);
    ::close(fd_);
    fd_ = -1;
    return false;
}

bool SimLineLog::append(const char* text, size_t size) { return fd_ >= 0 && put(text, size); }

void SimLineLog::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace platform::sim
