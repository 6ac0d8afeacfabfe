#include "platform/sim/sim_priority.h"

namespace platform::sim {

void SimPriority::raise() {
    if (raised_) return;
    raised_ = true;
    raises_ += 1;
}

void SimPriority::restore() { raised_ = false; }

}  // namespace platform::sim
