#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Engine.h"

namespace deepvein::engine {
namespace {

struct Ticker : Component {
    int ticks = 0;
    void FixedUpdate() override { ++ticks; }
};

// One fixed step (FixedUpdate of every running component, then the physics step, empty here)
// over 2,000 active nodes.
void BM_FixedTick2000Nodes(benchmark::State& state) {
    Engine engine;
    Node& root = engine.GetScene().CreateRoot("Root");
    for (int i = 0; i < 2000; ++i) {
        root.CreateChild("N").AddComponent<Ticker>();
    }
    engine.Frame(0.0);  // Start everything
    for (auto _ : state) {
        engine.GetTime().BeginFixedStep();
        engine.GetScene().FixedUpdate();
        engine.Physics().Step(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FixedTick2000Nodes)->Unit(benchmark::kMicrosecond);

// Building a 50-node template into the scene, then destroying it: one frame in which the new
// components awake, start and update, and go at its end.
void BM_Build50NodeTemplateThenDestroy(benchmark::State& state) {
    Engine engine;
    const Template build = [] {
        auto root = std::make_unique<Node>("Row");
        root->AddComponent<Ticker>();
        for (int i = 0; i < 7; ++i) {
            Node& group = root->CreateChild("Group");
            group.AddComponent<Ticker>();
            for (int j = 0; j < 6; ++j) {
                group.CreateChild("Leaf").AddComponent<Ticker>();
            }
        }
        return root;  // 1 + 7 + 42 = 50 nodes
    };
    for (auto _ : state) {
        Node& row = engine.GetScene().Instantiate(build);
        row.Destroy();
        engine.Frame(0.0);
    }
}
BENCHMARK(BM_Build50NodeTemplateThenDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace deepvein::engine
