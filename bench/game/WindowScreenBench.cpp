// The real main screen in a window: the turning shine behind the ore, the ore, the bars, the
// counters, and the floating texts of taps. Needs a display: run under
// `xvfb-run -a -s "-screen 0 1024x1024x24"` (there SDL's software renderer draws); without one the
// benchmark is skipped. One iteration is one frame as the window's loop runs it: the engine's
// frame, then the draw (only what changed, nothing when nothing did) and the present.
//   0: at rest, frames 1/30 s apart (the loop's rate once the player leaves the game alone);
//   1: tapping the ore 5 times a second, frames 1/60 s apart;
//   2: as 0, every frame drawn whole (the loop before it drew only what changed);
//   3: as 0 with a shine that does not look the same turned (the ore's picture in its place),
//      so every frame turns and draws it.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/game/support/OfflineGameServices.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlError.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/startup/GameScene.h"

namespace deepvein {
namespace {

double ThreadMillis() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

void BM_WindowMainScreen(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const int mode = static_cast<int>(state.range(0));
    OfflineGameServices game;
    engine::SdlSettings settings;
    settings.vsync = false;  // the frame's own cost, not the display's pace
    settings.audio = false;
    settings.assetsRoot = engine::TextAssets::DefaultRoot();
    std::unique_ptr<engine::SdlBackend> backend;
    try {
        backend = std::make_unique<engine::SdlBackend>(game.engine, settings);
    } catch (const engine::SdlError& error) {
        state.SkipWithError(error.what());
        return;
    }
    game.engine.GetScene().Load(
        [&game](engine::Scene& scene) { GameScene::Build(scene, game.Services()); });
    // The start-up, then the shine and the bars settle; every texture is made.
    for (int i = 0; i < 60; ++i) {
        game.engine.Frame(1.0 / 60);
        backend->RenderFrame();
    }
    engine::Node* glow = game.engine.GetScene().Find("GameCanvas/OreGlow");
    if (glow == nullptr) {
        state.SkipWithError("the main screen has no OreGlow");
        return;
    }
    if (mode == 3) {
        glow->GetComponent<engine::Image>()->SetSprite("icons/ore.svg");
    }
    const engine::Vec2 ore{270.0f, 480.0f};
    const double frameSeconds = mode == 1 ? 1.0 / 60 : 1.0 / 30;
    std::vector<double> millis;
    const double cpuBefore = ThreadMillis();
    int frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (mode == 1 && frame % 12 == 0) {
            game.engine.Input().QueuePress(ore);
        }
        game.engine.Frame(frameSeconds);
        if (mode == 2) {
            backend->DrawWholeNextFrame();
        }
        backend->RenderFrame();
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        ++frame;
    }
    const double cpu = ThreadMillis() - cpuBefore;
    std::sort(millis.begin(), millis.end());
    if (!millis.empty()) {
        state.counters["median_ms"] = millis[millis.size() / 2];
        state.counters["p99_ms"] = millis[millis.size() * 99 / 100];
        state.counters["cpu_ms_per_frame"] = cpu / static_cast<double>(millis.size());
        // At the loop's rate: the share of one core this screen keeps busy.
        state.counters["core_percent"] =
            100.0 * cpu / static_cast<double>(millis.size()) / (frameSeconds * 1000.0);
    }
    state.SetLabel(backend->RendererName() + " renderer");
    game.engine.GetScene().Clear();
}
BENCHMARK(BM_WindowMainScreen)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace deepvein
