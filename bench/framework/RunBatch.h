#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "bench/framework/Operands.h"

namespace deepvein::bench {

// Runs `operation(i)` for every operand index in each iteration, keeping each result alive,
// and counts every call as one item: the peer script walks the same arrays in the same way,
// so neither side's figure carries a different per-call harness cost.
template <typename Operation>
void RunBatch(benchmark::State& state, Operation operation) {
    for (auto _ : state) {
        for (std::size_t i = 0; i < kOperandCount; ++i) {
            auto result = operation(i);
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kOperandCount));
}

}  // namespace deepvein::bench
