#include "platform/clock.h"

#include "platform/linux/linux_clock.h"

namespace platform {
namespace {
LinuxClock g_linux_clock;
Clock* g_clock = nullptr;
}  // namespace

void install_clock(Clock* clock) { g_clock = clock; }
Clock& clock() { return g_clock ? *g_clock : g_linux_clock; }

}  // namespace platform
