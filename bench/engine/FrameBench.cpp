// A frame of the window backend: 2,000 nodes, 300 of them texts, turned into a draw list, drawn
// and shown. Needs a display: run under `xvfb-run -a -s "-screen 0 1024x1024x24"`; without one the
// benchmark is skipped. The draw list alone is measured without a display.
// There the backend picks SDL's software renderer (SDL_RENDER_DRIVER=opengl measures the other).
// A frame is the whole draw and the present without vsync (the window would skip an unchanged
// frame: bench/game's BM_WindowMainScreen measures that); the present, a copy of the 540 x 960
// window to the X server, is the same for every frame (about 0.2 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlError.h"
#include "engine/backend/sdl/TtfTextMeasure.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace deepvein::engine {
namespace {

constexpr int kItems = 100;  // each: a panel, 16 images, 3 texts = 20 nodes
constexpr int kImagesPerItem = 16;

Node& Place(Node& parent, const std::string& name, Vec2 position, Vec2 size) {
    Node& node = parent.CreateChild(name);
    node.GetTransform().position = position;
    node.GetTransform().size = size;
    return node;
}

// A screen full of list rows: rounded panels, bars with fills, coloured labels.
void BuildScreen(Scene& scene, bool images, bool texts) {
    Node& canvas = scene.CreateRoot("Canvas");
    canvas.GetTransform().size = kCanvasSize;
    for (int item = 0; item < kItems; ++item) {
        const float x = static_cast<float>(item % 10) * 54.0f - 243.0f;
        const float y = static_cast<float>(item / 10) * 96.0f - 432.0f;
        Node& panel = Place(canvas, "Item" + std::to_string(item), {x, y}, {52, 94});
        auto& back = panel.AddComponent<Image>();
        back.SetColor({0.3f, 0.2f, 0.1f, 0.9f});
        back.SetCornerRadius(6);
        for (int i = 0; images && i < kImagesPerItem; ++i) {
            Node& cell = Place(
                panel, "Cell",
                {static_cast<float>(i % 4) * 12 - 18, static_cast<float>(i / 4) * 10 + 5}, {10, 8});
            auto& image = cell.AddComponent<Image>();
            image.SetColor({0.2f + 0.05f * static_cast<float>(i), 0.6f, 0.3f, 1.0f});
            if (i % 4 == 0) {
                image.SetFillMethod(i % 8 == 0 ? FillMethod::Radial360 : FillMethod::Horizontal);
                image.SetFillAmount(0.65f);
            }
        }
        for (int t = 0; texts && t < 3; ++t) {
            Node& label = Place(panel, "Label", {0, static_cast<float>(t) * 14 - 36}, {52, 14});
            auto& text = label.AddComponent<Text>();
            text.SetFontSize(11);
            text.SetValue(t == 1 ? "Lv <color=#FFD700>" + std::to_string(item) + "</color>"
                                 : "Row " + std::to_string(item * 3 + t));
        }
    }
}

void BM_WindowFrame2000Nodes300Texts(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    Engine engine;
    SdlSettings settings;
    settings.vsync = false;  // the frame's own cost, not the display's pace
    settings.audio = false;
    std::unique_ptr<SdlBackend> backend;
    try {
        backend = std::make_unique<SdlBackend>(engine, settings);
    } catch (const SdlError& error) {
        state.SkipWithError(
            (std::string("no display (run under xvfb-run): ") + error.what()).c_str());
        return;
    }
    const bool images = state.range(0) != 2;
    const bool texts = state.range(0) != 1;
    engine.GetScene().Load([&](Scene& scene) { BuildScreen(scene, images, texts); });
    engine.Frame(0.0);
    backend->RenderFrame();  // the texts are drawn into textures once, here
    const std::uint64_t rendersBefore = backend->TextRenders();

    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        backend->DrawWholeNextFrame();  // the same screen again: otherwise nothing is drawn
        backend->RenderFrame();
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis.empty() ? 0.0 : millis[millis.size() / 2];
    state.counters["text_renders_per_frame"] =
        benchmark::Counter(static_cast<double>(backend->TextRenders() - rendersBefore) /
                           static_cast<double>(millis.size()));
    state.SetLabel(backend->RendererName() + " renderer");
}
// 0: the whole screen; 1: without the texts; 2: without the small images.
BENCHMARK(BM_WindowFrame2000Nodes300Texts)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same screen turned into a draw list, as every frame does before drawing it (texts laid out
// once, then kept).
void BM_DrawListBuild2000Nodes300Texts(benchmark::State& state) {
    Engine engine;
    engine.GetScene().Load([](Scene& scene) { BuildScreen(scene, true, true); });
    engine.Frame(0.0);
    TtfTextMeasure measure;
    DrawListBuilder builder(measure);
    DrawList list;
    builder.Build(engine.GetScene(), 1.0f, list);
    for (auto _ : state) {
        builder.Build(engine.GetScene(), 1.0f, list);
        benchmark::DoNotOptimize(list.Size());
    }
    state.counters["commands"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_DrawListBuild2000Nodes300Texts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace deepvein::engine
