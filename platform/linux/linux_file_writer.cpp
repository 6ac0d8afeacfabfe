#include "platform/linux/linux_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

// Where the picture goes: the path itself, or for a link to a regular file
// the file it leads to (so the link stays). Empty if the path exists and is
// not a regular file, or leads nowhere it could be written.
// errno: EISDIR for a folder, EINVAL for anything else that is not a regular file.
std::string target_of(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? path : std::string();
    if (S_ISREG(info.st_mode)) return path;
    if (!S_ISLNK(info.st_mode) || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return {};
    }
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// Keeps the errno of a failure across the clean-up calls after it.
class KeptErrno {
public:
    KeptErrno() : saved_(errno) {}
    ~KeptErrno() { errno = saved_; }
    KeptErrno(const KeptErrno&) = delete;
    KeptErrno& operator=(const KeptErrno&) = delete;

private:
    int saved_;
};

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file of our own in the folder, made with O_EXCL so nothing that
// exists is ever opened; the umask applies to its mode as to any new file.
int create_temporary(const std::string& folder, unsigned* counter, std::string* name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = folder + "/.waehlprobe-" + std::to_string(::getpid()) + "-" + std::to_string((*counter)++) + ".tmp";
        const int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

LinuxFileWriter::LinuxFileWriter() : LinuxFileWriter(::fsync, ::close) {}

LinuxFileWriter::LinuxFileWriter(FileCall flush, FileCall close) : flush_(flush), close_(close) {}

LinuxFileWriter::~LinuxFileWriter() {
    while (!pending_.empty()) discard(pending_.begin()->first);
}

int LinuxFileWriter::create(const char* path) {
    if (!path || !*path) {
        errno = ENOENT;
        return -1;
    }
    const std::string target = target_of(path);
    if (target.empty()) return -1;
    std::string temporary;
    const int fd = create_temporary(folder_of(target), &temporaries_made_, &temporary);
    if (fd < 0) return -1;
    // A replaced file keeps its permissions.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) (void)::fchmod(fd, existing.st_mode & 07777);
    pending_[fd] = Pending{temporary, target};
    return fd;
}

bool LinuxFileWriter::write(int file, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = ::write(file, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = ENOSPC;   // no room for even one byte
        if (written <= 0) return false;     // a full disk, an I/O error
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

bool LinuxFileWriter::commit(int file) {
    auto it = pending_.find(file);
    if (it == pending_.end()) {
        errno = EBADF;
        return false;
    }
    const Pending pending = it->second;
    pending_.erase(it);
    // fsync reports the write errors a full disk shows only on flushing; the
    // first failure's errno is the one that tells why.
    int failure = flush_(file) == 0 ? 0 : errno;
    if (close_(file) != 0 && failure == 0) failure = errno;
    if (failure == 0 && ::rename(pending.temporary.c_str(), pending.target.c_str()) == 0) return true;
    if (failure == 0) failure = errno;
    (void)::unlink(pending.temporary.c_str());
    errno = failure;
    return false;
}

void LinuxFileWriter::discard(int file) {
    const KeptErrno kept;   // a discard follows a failure whose errno the caller still reads
    auto it = pending_.find(file);
    if (it == pending_.end()) return;
    (void)::close(file);
    (void)::unlink(it->second.temporary.c_str());
    pending_.erase(it);
}

FileTarget file_target(const char* path) {
    struct stat info {};
    if (!path || !*path || ::stat(path, &info) != 0) return FileTarget::NONE;
    return S_ISREG(info.st_mode) ? FileTarget::REGULAR_FILE : FileTarget::OTHER;
}

}  // namespace platform
