// The Linux instance lock: flock on a file in the user's runtime directory.
// The kernel drops an flock when the last descriptor goes, so the lock ends
// with its process however that ends (kill -9 included).
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/instance_lock.h"
#include "platform/linux/unique_fd.h"

namespace platform {

// The per-user folder for locks: runtime_dir when it names an existing folder, else /tmp/waehlprobe-<uid>.
std::string instance_lock_directory(const char* runtime_dir, uid_t uid);
// The lock file of a name inside a folder; its file name contains the name.
std::string instance_lock_path(const std::string& directory, const char* name);

class LinuxInstanceLock final : public InstanceLock {
public:
    LinuxInstanceLock();                                  // folder from XDG_RUNTIME_DIR and the user id
    explicit LinuxInstanceLock(std::string directory);    // a given folder (tests)
    InstanceLockResult create(const char* name) override;

private:
    std::string directory_;
    std::vector<UniqueFd> held_;   // kept until this object (normally: the process) ends
};

}  // namespace platform
