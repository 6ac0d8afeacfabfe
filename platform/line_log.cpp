#include "platform/line_log.h"

#include "platform/linux/linux_line_log.h"

namespace platform {
namespace {
LineLog* g_line_log = nullptr;

LineLog& linux_line_log() {
    static LinuxLineLog log;
    return log;
}
}  // namespace

void install_line_log(LineLog* log) { g_line_log = log; }
LineLog& line_log() { return g_line_log ? *g_line_log : linux_line_log(); }

}  // namespace platform
