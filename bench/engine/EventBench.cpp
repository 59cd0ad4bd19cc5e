#include <benchmark/benchmark.h>

#include <vector>

#include "engine/events/Event.h"

namespace deepvein::engine {
namespace {

// Raising to ten subscribers; items are subscriber calls, so the rate reads as time per call.
void BM_EventRaiseTenSubscribers(benchmark::State& state) {
    Event<int> event;
    long long sum = 0;
    std::vector<Subscription> subscriptions;
    for (int i = 0; i < 10; ++i) {
        subscriptions.push_back(event.Subscribe([&sum](int value) { sum += value; }));
    }
    for (auto _ : state) {
        event.Raise(1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_EventRaiseTenSubscribers);

}  // namespace
}  // namespace deepvein::engine
