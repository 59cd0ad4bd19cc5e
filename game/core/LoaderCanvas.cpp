#include "game/core/LoaderCanvas.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/Theme.h"
#include "game/ui/UiKit.h"

namespace deepvein {
namespace {

constexpr float kBarWidth = 380.0f;
constexpr float kBarHeight = 22.0f;
constexpr float kBarTop = 600.0f;

}  // namespace

std::unique_ptr<engine::Node> LoaderCanvas::Template() {
    auto root = std::make_unique<engine::Node>("LoaderCanvas");
    root->GetTransform().size = engine::kCanvasSize;
    // Takes every press while it is up: nothing under it is playable yet.
    ui::Panel(*root, Theme::kMineDark, 0.0f);

    const float left = (engine::kCanvasSize.x - kBarWidth) / 2.0f;
    engine::Node& bar = ui::Place(*root, "Bar", {left, kBarTop, kBarWidth, kBarHeight});
    ui::Panel(bar, Theme::kPanelInset, kBarHeight / 2.0f).SetRaycastTarget(false);
    engine::Node& fillNode = ui::Fill(bar, "Fill");
    engine::Image& fill = ui::Panel(fillNode, Theme::kGold, kBarHeight / 2.0f);
    fill.SetRaycastTarget(false);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.SetFill(fill);
    slider.SetValueWithoutNotify(0.0f);

    engine::Node& description = ui::Place(
        *root, "Description", {0.0f, kBarTop + kBarHeight + 16.0f, engine::kCanvasSize.x, 40.0f});
    ui::Label(description, "", Theme::kBodySize, Theme::kTextMuted);
    return root;
}

LoaderWidgets LoaderCanvas::Widgets(engine::Node& canvas) {
    LoaderWidgets widgets;
    widgets.canvas = &canvas;
    if (engine::Node* bar = canvas.Find("Bar")) {
        widgets.slider = bar->GetComponent<engine::Slider>();
    }
    if (engine::Node* description = canvas.Find("Description")) {
        widgets.description = description->GetComponent<engine::Text>();
    }
    return widgets;
}

}  // namespace deepvein
