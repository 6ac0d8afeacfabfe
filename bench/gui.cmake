# Event polling and the event queue, on the real Qt platform.
wp_bench(gui runtime)
