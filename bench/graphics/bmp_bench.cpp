// BMP writer figures: saving the 1400 x 1600 picture against one plain
// write() of the same number of bytes to the same file system, flushed to
// the disk as the save flushes its file before it renames it into place (the
// ratio is the figure that matters: the writer should stay within 1.2 of the
// plain write).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/graphics/start_images.h"
#include "runtime/graphics/bmp_writer.h"
#include "runtime/graphics/images.h"

namespace {
double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One plain write() of size bytes into a new (emptied) file, flushed.
void plain_write(const std::string& path, const std::vector<char>& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    if (::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) std::perror("write");
    if (::fsync(fd) != 0) std::perror("fsync");
    ::close(fd);
}

// Both in each iteration, alternating, so that both see the same state of
// the file system; the files live in the current folder.
void BM_SaveStripVsPlainWrite(benchmark::State& state) {
    start_images();
    create_image(41, 1400, 1600);
    const std::string saved = "bench_strip.bmp", plain = "bench_plain.bin";
    const std::vector<char> bytes(6720054, 'x');
    double save_total = 0, write_total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!save_image_bmp(41, saved.c_str())) state.SkipWithError("save failed");
        const double save_time = seconds_since(start);
        start = std::chrono::steady_clock::now();
        plain_write(plain, bytes);
        write_total += seconds_since(start);
        save_total += save_time;
        state.SetIterationTime(save_time);
    }
    state.counters["save_ms"] = 1000 * save_total / double(state.iterations());
    state.counters["plain_write_ms"] = 1000 * write_total / double(state.iterations());
    state.counters["ratio"] = save_total / write_total;
    std::remove(saved.c_str());
    std::remove(plain.c_str());
}
BENCHMARK(BM_SaveStripVsPlainWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
}  // namespace
