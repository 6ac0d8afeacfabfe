#include "platform/process.h"

#include <cstdlib>

namespace platform {
namespace {
ProcessExit* g_exit = nullptr;
}

void install_process_exit(ProcessExit* exit) { g_exit = exit; }

void end_process(int code) {
    if (g_exit) {
        g_exit->end_process(code);
        return;
    }
    std::exit(code);
}

}  // namespace platform
