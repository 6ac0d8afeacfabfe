# Images, rasteriser and BMP writer: one program from the files of their
# rooms in bench/graphics.
add_executable(bench_graphics graphics/raster_bench.cpp graphics/bmp_bench.cpp)
target_link_libraries(bench_graphics PRIVATE benchmark::benchmark benchmark::benchmark_main runtime_graphics)
