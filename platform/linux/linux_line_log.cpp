#include "platform/linux/linux_line_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

namespace platform {
namespace {

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The folders of the path, parents first; only the user may look into new ones.
int make_folders(const std::string& folder) {
    for (size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
        const std::string part = slash == std::string::npos ? folder : folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

// The new file's name in its folder reaches the disk too.
void flush_folder(const std::string& folder) {
    const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) (void)::fsync(dir.get());
}

// Where the last complete line ends: bytes after it are a record cut off.
off_t end_of_last_line(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return -1;
    char chunk[4096];
    for (off_t end = info.st_size; end > 0;) {
        const off_t start = end > off_t(sizeof chunk) ? end - off_t(sizeof chunk) : 0;
        const ssize_t got = ::pread(fd, chunk, size_t(end - start), start);
        if (got != end - start) return -1;
        for (ssize_t i = got - 1; i >= 0; --i)
            if (chunk[i] == '\n') return start + i + 1;
        end = start;
    }
    return 0;
}

}  // namespace

LogFault fault_of_error(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return LogFault::NOT_PERMITTED;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return LogFault::DISK_FULL;
    default: return LogFault::FAILED;
    }
}

LinuxLineLog::LinuxLineLog() : LinuxLineLog(::write, ::fdatasync) {}
LinuxLineLog::LinuxLineLog(WriteCall write, FlushCall flush) : write_(write), flush_(flush) {}
LinuxLineLog::~LinuxLineLog() { close(); }

void LinuxLineLog::fail(LogFault fault) {
    if (fault_ == LogFault::NONE) fault_ = fault;
}

bool LinuxLineLog::write_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = write_(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            const LogFault why = written < 0 ? fault_of_error(errno) : LogFault::DISK_FULL;
            const std::lock_guard<std::mutex> hold(lock_);
            fail(why);
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

bool LinuxLineLog::open(const char* path, LogStart start, const char* opening, size_t size) {
    close();
    fault_ = LogFault::NONE;
    if (!path || !*path) return fail(LogFault::FAILED), false;
    const std::string name(path), folder = folder_of(name);
    if (start == LogStart::NEW) {
        if (const int error = make_folders(folder)) return fail(fault_of_error(error)), false;
        file_.reset(::open(path, O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666));
    } else {
        file_.reset(::open(path, O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY));
        struct stat info {};
        if (file_.valid() && (::fstat(file_.get(), &info) != 0 || !S_ISREG(info.st_mode))) {
            file_.reset();
            errno = EINVAL;
        }
    }
    if (!file_.valid()) return fail(fault_of_error(errno)), false;
    bool kept = true;
    if (start == LogStart::CONTINUE) {
        const off_t end = end_of_last_line(file_.get());
        kept = end >= 0 && ::ftruncate(file_.get(), end) == 0;
        if (!kept) fail(fault_of_error(errno));
    }
    kept = kept && write_all(file_.get(), opening, size);
    if (kept && flush_(file_.get()) != 0) {
        fail(fault_of_error(errno));
        kept = false;
    }
    if (!kept) {
        if (start == LogStart::NEW) (void)::unlink(path);   // no file that a reader would find broken
        file_.reset();
        return false;
    }
    if (start == LogStart::NEW) flush_folder(folder);
    queued_.reserve(LINE_LOG_QUEUE_BYTES);
    writing_.reserve(LINE_LOG_QUEUE_BYTES);
    closing_ = false;
    writer_ = std::thread([this] { run(); });
    return true;
}

bool LinuxLineLog::append(const char* text, size_t size) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (!file_.valid() || fault_ != LogFault::NONE) return false;
    if (queued_.size() + size > queued_.capacity()) {
        fail(LogFault::NO_ANSWER);
        return false;
    }
    queued_.insert(queued_.end(), text, text + size);
    wake_.notify_one();
    return true;
}

LogFault LinuxLineLog::fault() {
    const std::lock_guard<std::mutex> hold(lock_);
    return fault_;
}

// Takes the whole queue at once, writes it and flushes it, until closed.
// After the disk refused a write it only waits to be closed; a queue that
// overflowed is still written, up to the whole record before the overflow.
void LinuxLineLog::run() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        wake_.wait(hold, [this] { return closing_ || !queued_.empty(); });
        if (queued_.empty() || (fault_ != LogFault::NONE && fault_ != LogFault::NO_ANSWER)) {
            queued_.clear();
            if (closing_) break;
            continue;
        }
        writing_.swap(queued_);
        busy_ = true;
        hold.unlock();
        const bool written = write_all(file_.get(), writing_.data(), writing_.size());
        const int flushed = written ? flush_(file_.get()) : 0;
        const int error = errno;
        hold.lock();
        if (written && flushed != 0) fail(fault_of_error(error));
        writing_.clear();
        busy_ = false;
    }
    idle_.notify_all();
}

void LinuxLineLog::close() {
    if (!writer_.joinable()) {
        file_.reset();
        return;
    }
    std::unique_lock<std::mutex> hold(lock_);
    closing_ = true;
    wake_.notify_one();
    // A disk that does not answer must not keep the program from ending.
    const bool done = idle_.wait_for(hold, std::chrono::milliseconds(LINE_LOG_CLOSE_WAIT_MS),
                                     [this] { return !busy_ && queued_.empty(); });
    hold.unlock();
    if (done) {
        writer_.join();
        file_.reset();
    } else {
        writer_.detach();   // stuck in a system call; the descriptor stays with it
        (void)file_.release();
        fail(LogFault::NO_ANSWER);
    }
}

}  // namespace platform
