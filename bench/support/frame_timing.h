#pragma once
// The timed loop of the frame benchmarks: one frame per iteration, with the heap allocations a
// frame makes reported as "allocations_per_frame" (none is the goal).

#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"

namespace Bench {

template <class Frame>
void TimeFrames(benchmark::State& state, Frame&& frame) {
    const uint64_t before = AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocations_per_frame"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}

}  // namespace Bench
