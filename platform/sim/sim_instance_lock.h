// Simulated instance lock: answers every request with a chosen result
// (INSTANCE_LOCK_ALREADY_EXISTED plays "another copy is running") and
// records the names asked for.
#pragma once
#include <string>
#include <vector>

#include "platform/instance_lock.h"

namespace platform::sim {

class SimInstanceLock final : public InstanceLock {
public:
    explicit SimInstanceLock(InstanceLockResult result = INSTANCE_LOCK_CREATED) : result_(result) {}
    void set_result(InstanceLockResult result) { result_ = result; }
    InstanceLockResult create(const char* name) override;
    const std::vector<std::string>& names() const { return names_; }

private:
    InstanceLockResult result_;
    std::vector<std::string> names_;
};

}  // namespace platform::sim
