// Simulated scheduling priority: records whether the priority is raised
// now and how often it was, and never changes the test's own thread.
#pragma once
#include "platform/priority.h"

namespace platform::sim {

class SimPriority final : public Priority {
public:
    void raise() override;
    void restore() override;
    bool raised() const { return raised_; }
    int raises() const { return raises_; }

private:
    bool raised_ = false;
    int raises_ = 0;
};

}  // namespace platform::sim
