# The measurement on the real clock with a simulated dial, and the strip drawing.
add_executable(bench_dial_timing dial_timing.cpp dial_waker.cpp)
target_link_libraries(bench_dial_timing PRIVATE app platform_sim)
wp_bench(strip app platform_sim Qt6::Gui)
