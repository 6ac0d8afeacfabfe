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
