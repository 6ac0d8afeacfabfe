#include "platform/sim/sim_instance_lock.h"

namespace platform::sim {

InstanceLockResult SimInstanceLock::create(const char* name) {
    names_.push_back(name ? name : "");
    return result_;
}

}  // namespace platform::sim
