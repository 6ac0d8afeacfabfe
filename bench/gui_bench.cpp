// Event polling and the event queue on the real (Qt) platform: the period of
// a 1 ms poll with nothing to do, which paces the measurement loop (goal: a
// median within 1.2 ms), a poll that returns at once, and posting and taking
// queued events, with the heap calls counted per event.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "runtime/gui/gui.h"
#include "runtime/runtime.h"

// Every heap call of the process passes through here and is counted.
static std::atomic<uint64_t> g_heap_calls{0};
extern "C" void* __libc_malloc(size_t size);
extern "C" void* malloc(size_t size) {
    g_heap_calls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

namespace {

using SteadyClock = std::chrono::steady_clock;

// The runtime with a window like the program's, started once for all benchmarks.
void open_program_window() {
    static bool open = false;
    if (open) return;
    open = true;
    start_runtime();
    create_window(0, 0, 0, 1280, 440, "bench", 0x80CA0001);
    create_button(100, 1110, 10, 160, 25, "Prüfung EINSCHALTEN", BUTTON_TOGGLE);
    create_track_bar(4, 30, 90, 240, 30, 14, 26, TRACK_TICKS);
    create_text(8, 125, 161, 30, 15, "0,0");
    while (poll_event(50) != EVENT_NONE) {
    }
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    size_t index = std::min(values.size() - 1, size_t(share * double(values.size())));
    return values[index];
}

void poll_period(benchmark::State& state, int32_t timeout_ms) {
    open_program_window();
    std::vector<double> periods;
    periods.reserve(size_t(state.max_iterations));
    const uint64_t heap_calls_before = g_heap_calls.load(std::memory_order_relaxed);
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        benchmark::DoNotOptimize(poll_event(timeout_ms));
        periods.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
    }
    const uint64_t heap_calls = g_heap_calls.load(std::memory_order_relaxed) - heap_calls_before;
    state.counters["heap_calls_per_poll"] = double(heap_calls) / double(state.iterations());
    state.counters["median_ms"] = percentile(periods, 0.5);
    state.counters["p99_ms"] = percentile(periods, 0.99);
    state.counters["max_ms"] = percentile(periods, 1.0);
}

}  // namespace

static void BM_PollOneMillisecondIdle(benchmark::State& state) { poll_period(state, 1); }
BENCHMARK(BM_PollOneMillisecondIdle)->Iterations(3000)->Unit(benchmark::kMicrosecond);

static void BM_PollNoWaitIdle(benchmark::State& state) { poll_period(state, 0); }
BENCHMARK(BM_PollNoWaitIdle)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// Posts a burst of distinct events, then takes them all; per event.
static void BM_PostAndTakeQueuedEvents(benchmark::State& state) {
    open_program_window();
    const int32_t burst = int32_t(state.range(0));
    uint64_t heap_calls = 0;
    for (auto _ : state) {
        const uint64_t before = g_heap_calls.load(std::memory_order_relaxed);
        for (int32_t i = 0; i < burst; ++i) post_simple_event(EVENT_GADGET, i, 0, 0);
        for (int32_t i = 0; i < burst; ++i) benchmark::DoNotOptimize(poll_event(0));
        heap_calls += g_heap_calls.load(std::memory_order_relaxed) - before;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * burst);
    state.counters["heap_calls_per_event"] = double(heap_calls) / double(int64_t(state.iterations()) * burst);
}
BENCHMARK(BM_PostAndTakeQueuedEvents)->Arg(1)->Arg(15)->Arg(1000);
