#include "platform/linux/linux_instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// The folder must be ours: a folder another user made in /tmp could hand
// our lock file to them.
bool usable_directory(const std::string& directory) {
    if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    return lstat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

bool valid_name(const char* name) { return name && *name && !std::strchr(name, '/'); }

}  // namespace

std::string instance_lock_directory(const char* runtime_dir, uid_t uid) {
    struct stat info {};
    if (runtime_dir && runtime_dir[0] == '/' && stat(runtime_dir, &info) == 0 && S_ISDIR(info.st_mode))
        return runtime_dir;
    return "/tmp/waehlprobe-" + std::to_string(uid);
}

std::string instance_lock_path(const std::string& directory, const char* name) {
    return directory + "/waehlprobe-" + name + ".lock";
}

LinuxInstanceLock::LinuxInstanceLock() : directory_(instance_lock_directory(std::getenv("XDG_RUNTIME_DIR"), geteuid())) {}

LinuxInstanceLock::LinuxInstanceLock(std::string directory) : directory_(std::move(directory)) {}

InstanceLockResult LinuxInstanceLock::create(const char* name) {
    if (!valid_name(name) || !usable_directory(directory_)) return INSTANCE_LOCK_UNAVAILABLE;
    const std::string path = instance_lock_path(directory_, name);
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid()) return INSTANCE_LOCK_UNAVAILABLE;
    if (flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? INSTANCE_LOCK_ALREADY_EXISTED : INSTANCE_LOCK_UNAVAILABLE;
    held_.push_back(std::move(fd));
    return INSTANCE_LOCK_CREATED;
}

}  // namespace platform
