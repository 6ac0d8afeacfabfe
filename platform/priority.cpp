#include "platform/priority.h"

#include "platform/linux/linux_priority.h"

namespace platform {
namespace {
LinuxPriority g_linux_priority;
Priority* g_priority = nullptr;
}  // namespace

void install_priority(Priority* priority) { g_priority = priority; }
Priority& priority() { return g_priority ? *g_priority : g_linux_priority; }

}  // namespace platform
