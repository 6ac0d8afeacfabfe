#include "app/shell/app_state.h"

AppState app;

// Texts and arrays live in the runtime's heaps, which the runtime's stop
// sequence destroys; clearing only forgets them.
void clear_app_state() { app = AppState{}; }
