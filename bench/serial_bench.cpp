// Cost of the measurement loop's serial calls: a status line read on the
// simulated driver and on a pseudo-terminal, and the delays of 0 and 1 ms on
// the real clock (median and 99th percentile of single calls).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/linux/linux_serial.h"
#include "platform/linux/unique_fd.h"
#include "platform/sim/sim_platform.h"
#include "runtime/base/heap.h"
#include "runtime/runtime.h"
#include "runtime/serial/serial_port.h"

// Every C++ allocation of the program is counted, so a benchmark can show
// that its loop allocates nothing.
namespace {
std::atomic<uint64_t> g_allocations{0};
}

void* operator new(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }

namespace {

// Allocations (C++ and runtime heap) per call of the measured loop.
void report_allocations(benchmark::State& state, uint64_t news_before, size_t blocks_before) {
    const double calls = double(state.iterations());
    state.counters["news_per_call"] = double(g_allocations.load() - news_before) / calls;
    state.counters["heap_blocks_per_call"] = double(heap_block_count(main_heap()) - blocks_before) / calls;
}

void BM_LineStateSimulated(benchmark::State& state) {
    platform::sim::SimPlatform sim;
    platform::sim::SimDial dial;
    for (int i = 0; i < 10; ++i) dial.pause(800).digit(i);
    sim.serial.add_port("COM3");
    sim.serial.attach_dial("COM3", &dial);
    start_runtime();
    open_serial_port(0, "COM3", 300, 0, 8, 1.0f, 0, 1024, 1024);
    set_serial_line(0, 2, 1);
    const uint64_t news = g_allocations.load();
    const size_t blocks = heap_block_count(main_heap());
    sim.clock.advance(dial.end_ms() / 2);   // amid the script, where the dial has edges around
    int32_t line = 4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(serial_line_state(0, line));
        line = line == 6 ? 4 : line + 1;   // nsa, nsi, nsr as the measurement loop reads them
    }
    report_allocations(state, news, blocks);
    stop_runtime_no_exit();
}
BENCHMARK(BM_LineStateSimulated);

// A pty has no modem lines: TIOCMGET fails, so this is the cost of the
// registry lookup and one ioctl round trip into the kernel.
void BM_LineStatePty(benchmark::State& state) {
    platform::UniqueFd master(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!master.valid() || grantpt(master.get()) != 0 || unlockpt(master.get()) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    const std::string name = std::string(ptsname(master.get())).substr(5);
    platform::LinuxSerialDriver driver;
    platform::install_serial_driver(&driver);
    start_runtime();
    if (open_serial_port(0, name.c_str(), 300, 0, 8, 1.0f, 0, 1024, 1024) == 0) state.SkipWithError("open failed");
    const uint64_t news = g_allocations.load();
    const size_t blocks = heap_block_count(main_heap());
    for (auto _ : state) benchmark::DoNotOptimize(serial_line_state(0, 5));
    report_allocations(state, news, blocks);
    stop_runtime_no_exit();
    platform::install_serial_driver(nullptr);
}
BENCHMARK(BM_LineStatePty);

// Single delays on the real clock; the figures are the median and the 99th
// percentile of the calls, in microseconds.
void BM_Delay(benchmark::State& state) {
    const int32_t ms = int32_t(state.range(0));
    std::vector<double> micros;
    micros.reserve(size_t(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        delay_ms(ms);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_Delay)->Arg(0)->Iterations(20000)->UseRealTime();
BENCHMARK(BM_Delay)->Arg(1)->Iterations(2000)->UseRealTime();

}  // namespace
