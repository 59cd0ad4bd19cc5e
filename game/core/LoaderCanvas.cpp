/*
 * Builds the loading screen as a detached node tree and, in a separate step, finds the parts of
 * such a tree that change while loading. The two steps share nothing but the node names "Bar" and
 * "Description", so a rename in one must be made in the other.
 */
#include "game/core/LoaderCanvas.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/Layout.h"
#include "game/ui/Theme.h"
#include "game/ui/UiKit.h"

namespace deepvein {

std::unique_ptr<engine::Node> LoaderCanvas::Template() {
    auto root = std::make_unique<engine::Node>("LoaderCanvas");
    root->GetTransform().size = engine::kCanvasSize;
    // Takes every press while it is up: nothing under it is playable yet.
    ui::Panel(*root, Theme::kMineDark, 0.0f);

    // The bar and the line saying what is loading under it, two thirds of the way down.
    const float barHeight = Theme::kLoaderBarSize.y;
    // The flexible bands share the height left over 2 to 1: of 900 units, 600 go above the bar and
    // 300 below the line.
    const auto [above, barBand, line, below] =
        ui::Column(*root, {.gap = Theme::kGap},
                   {ui::Flex(2), ui::Fixed(barHeight), ui::Fixed(Theme::kLineHeight), ui::Flex(1)});
    engine::Node& bar = ui::Place(barBand.Anchor(Theme::kLoaderBarSize, ui::Align::kCenter), "Bar");
    // The bar's images let presses through, so the root panel is what catches them.
    ui::Panel(bar, Theme::kPanelInset, barHeight / 2.0f).SetRaycastTarget(false);
    engine::Node& fillNode = ui::Place(bar, "Fill");
    engine::Image& fill = ui::Panel(fillNode, Theme::kGold, barHeight / 2.0f);
    fill.SetRaycastTarget(false);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.SetFill(fill);
    slider.SetValueWithoutNotify(0.0f);

    ui::Label(ui::Place(line, "Description"), "", Theme::kBodySize, Theme::kTextMuted);
    return root;
}

// The pointers are borrowed from the canvas tree and must not be used after it is destroyed. A
// node that isn't found leaves its field as LoaderWidgets initialises it.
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
