#include <benchmark/benchmark.h>

#include "runtime/base/registry.h"
#include "runtime/runtime.h"

// Lookup of a static number: one bounds check and one load.
static void BM_LookupStatic(benchmark::State& state) {
    start_runtime();
    ObjectRegistry* registry = create_registry(16, 50, nullptr);
    *static_cast<uintptr_t*>(obtain_object(registry, 1001)) = 1;
    for (auto _ : state) benchmark::DoNotOptimize(lookup_object(registry, 1001));
    stop_runtime_no_exit();
}
BENCHMARK(BM_LookupStatic);

#include <vector>

#include "runtime/base/block_pool.h"
#include "runtime/base/dates.h"
#include "runtime/base/strings.h"

// One queued event's worth of bytes, taken and given back, as the event queue does.
struct EventSized {
    void* next;
    int32_t fields[5];
    void* release;
};

// With another block held, the pair stays inside one chunk.
static void BM_PoolAllocateFreePair(benchmark::State& state) {
    BlockPool* pool = create_block_pool(int32_t(sizeof(EventSized)), 16, 256, POOL_PRIVATE);
    void* held = pool_allocate(pool);
    for (auto _ : state) {
        void* block = pool_allocate(pool);
        benchmark::DoNotOptimize(block);
        pool_free(pool, block);
    }
    pool_free(pool, held);
    destroy_block_pool(pool);
}
BENCHMARK(BM_PoolAllocateFreePair);

// From an empty pool: a chunk is made for the block and freed with it, since
// a chunk goes as soon as all its blocks are back.
static void BM_PoolAllocateFreePairEmptyPool(benchmark::State& state) {
    BlockPool* pool = create_block_pool(int32_t(sizeof(EventSized)), 16, 256, POOL_PRIVATE);
    for (auto _ : state) {
        void* block = pool_allocate(pool);
        benchmark::DoNotOptimize(block);
        pool_free(pool, block);
    }
    destroy_block_pool(pool);
}
BENCHMARK(BM_PoolAllocateFreePairEmptyPool);

static void BM_NewDeletePair(benchmark::State& state) {
    for (auto _ : state) {
        auto* block = new EventSized;
        benchmark::DoNotOptimize(block);
        delete block;
    }
}
BENCHMARK(BM_NewDeletePair);

// A burst of 1000 records held at once, then all given back (a flood fill's spans).
static void BM_PoolBurst1000(benchmark::State& state) {
    BlockPool* pool = create_block_pool(12, 128, 1024, POOL_PRIVATE);
    std::vector<void*> blocks(1000);
    for (auto _ : state) {
        for (void*& block : blocks) block = pool_allocate(pool);
        for (void* block : blocks) pool_free(pool, block);
    }
    destroy_block_pool(pool);
}
BENCHMARK(BM_PoolBurst1000);

static void BM_NewDeleteBurst1000(benchmark::State& state) {
    std::vector<int32_t*> blocks(1000);
    for (auto _ : state) {
        for (int32_t*& block : blocks) block = new int32_t[3];
        for (int32_t* block : blocks) delete[] block;
    }
}
BENCHMARK(BM_NewDeleteBurst1000);

// The read-out text of one evaluated digit, built in the temporary area and
// stored into a variable: "10 Impulse, 9.87 Hz, 37.5 %".
static void BM_StringExpression(benchmark::State& state) {
    start_runtime();
    StringVar text = nullptr;
    for (auto _ : state) {
        int32_t start = temp_top();
        int_to_text(10);
        append_temp(" Impulse, ");
        float_to_text(9.87f, 2);
        append_temp(" Hz, ");
        float_to_text(37.5f, -1);
        append_temp(" %");
        store_temp_string(&text, start);
    }
    benchmark::DoNotOptimize(text);
    stop_runtime_no_exit();
}
BENCHMARK(BM_StringExpression);

static void BM_FormatDate(benchmark::State& state) {
    start_runtime();
    DateValue date = make_date(2026, 12, 8, 14, 5, 9);
    for (auto _ : state) {
        int32_t at = format_date("%dd.%mm.%yyyy %hh:%ii:%ss", date);
        benchmark::DoNotOptimize(temp_text(at));
        reset_temp(at);
    }
    stop_runtime_no_exit();
}
BENCHMARK(BM_FormatDate);
