// Platform instance lock: a named, per-user lock that tells whether another
// running copy of the program already holds it. The kernel releases it when
// the holding process ends, however it ends.
#pragma once

namespace platform {

enum InstanceLockResult {
    INSTANCE_LOCK_CREATED = 0,           // this process holds the lock now
    INSTANCE_LOCK_ALREADY_EXISTED = 1,   // another process holds it
    INSTANCE_LOCK_UNAVAILABLE = 2,       // no lock could be made (no handle)
};

class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // Takes the lock of this name and keeps it for the life of the process.
    virtual InstanceLockResult create(const char* name) = 0;
};

void install_instance_lock(InstanceLock* lock);  // not owned; null restores the Linux lock
InstanceLock& instance_lock();                   // the installed lock

}  // namespace platform
