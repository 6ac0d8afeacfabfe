#include "app/shell/start_up.h"

#include "runtime/runtime.h"

void start_up() {
    start_runtime();
    shut_down();
}

void shut_down() { stop_runtime(); }
