# Drawing sessions and text on images (bench/graphics/drawing_bench.cpp).
add_executable(bench_drawing graphics/drawing_bench.cpp)
target_link_libraries(bench_drawing PRIVATE benchmark::benchmark benchmark::benchmark_main runtime)
