#include "platform/instance_lock.h"

#include "platform/linux/linux_instance_lock.h"

namespace platform {
namespace {
InstanceLock* g_instance_lock = nullptr;

// Lives to the end of the process: the lock it holds must too.
InstanceLock& linux_instance_lock() {
    static LinuxInstanceLock lock;
    return lock;
}
}  // namespace

void install_instance_lock(InstanceLock* lock) { g_instance_lock = lock; }
InstanceLock& instance_lock() { return g_instance_lock ? *g_instance_lock : linux_instance_lock(); }

}  // namespace platform
