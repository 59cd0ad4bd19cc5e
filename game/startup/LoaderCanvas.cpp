/*
 * Builds the node tree of the loading screen and later finds its widgets again by path. Template
 * makes the tree with empty texts and the sign-in line switched off; Widgets takes a built tree
 * and gathers pointers into it for the loader. The two share no state, only the node names, so a
 * name changed in one must change in the other.
 */
#include "game/startup/LoaderCanvas.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/kit/Layout.h"
#include "game/kit/Theme.h"
#include "game/kit/UiKit.h"

namespace deepvein {

std::unique_ptr<engine::Node> LoaderCanvas::Template() {
    auto root = std::make_unique<engine::Node>("LoaderCanvas");
    root->GetTransform().size = engine::kCanvasSize;
    // Takes every press while it is up: nothing under it is playable yet.
    ui::Panel(*root, Theme::kMineDark, 0.0f);

    // The bar and the line saying what is loading under it, two thirds of the way down.
    const float barHeight = Theme::kLoaderBarSize.y;
    // The bar, the line and the gaps take their fixed heights first, and the two flexible bands
    // share the rest 2 to 1: with 600 units left over, 400 go above the bar and 200 below the
    // line.
    const auto [above, barBand, line, below] =
        ui::Column(*root, {.gap = Theme::kGap},
                   {ui::Flex(2), ui::Fixed(barHeight), ui::Fixed(Theme::kLineHeight), ui::Flex(1)});
    engine::Node& bar = ui::Place(barBand.Anchor(Theme::kLoaderBarSize, ui::Align::kCenter), "Bar");
    ui::Panel(bar, Theme::kPanelInset, barHeight / 2.0f).SetRaycastTarget(false);
    engine::Node& fillNode = ui::Place(bar, "Fill");
    // A radius of half the bar's height rounds the ends fully, for the fill as for the inset
    // behind it.
    engine::Image& fill = ui::Panel(fillNode, Theme::kGold, barHeight / 2.0f);
    fill.SetRaycastTarget(false);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.SetFill(fill);
    // Starts empty without raising a change event, as nothing has loaded yet.
    slider.SetValueWithoutNotify(0.0f);

    ui::Label(ui::Place(line, "Description"), "", Theme::kBodySize, Theme::kTextMuted);

    // Offered when the account choice ends without an account. Built before the game root and
    // its language: the loader gives the texts their keys.
    engine::Node& signInLine = ui::Place(below.Inset({Theme::kMargin, 0.0f}), "SignInLine");
    // The text box is two lines high because the text in it wraps.
    const auto [textBox, buttonsBox, rest] = ui::Column(
        signInLine, {.gap = Theme::kGap},
        {ui::Fixed(2 * Theme::kLineHeight), ui::Fixed(Theme::kButtonHeight), ui::Flex()});
    ui::Label(ui::Place(textBox, "Text"), "", Theme::kSmallSize, Theme::kText).SetWrap(true);
    const auto [quitBox, againBox] =
        ui::Row(buttonsBox, {.gap = Theme::kGap}, {ui::Flex(), ui::Flex()});
    const auto button = [](ui::Box box, std::string name, engine::Color color,
                           engine::Color textColor) {
        engine::Node& node = ui::Place(box, std::move(name));
        ui::MakeButton(node, color);
        ui::Label(ui::Place(node, "Label"), "", Theme::kBodySize, textColor).SetBold(true);
    };
    button(quitBox, "QuitBtn", Theme::kBlueButton, Theme::kText);
    button(againBox, "SignInAgainBtn", Theme::kGold, Theme::kTextOnGold);
    signInLine.SetActive(false);
    return root;
}

// The pointers are borrowed from the canvas and must not be used after it is destroyed. A bar,
// description or button that is not found leaves its field at the default of LoaderWidgets.
LoaderWidgets LoaderCanvas::Widgets(engine::Node& canvas) {
    LoaderWidgets widgets;
    widgets.canvas = &canvas;
    if (engine::Node* bar = canvas.Find("Bar")) {
        widgets.slider = bar->GetComponent<engine::Slider>();
    }
    if (engine::Node* description = canvas.Find("Description")) {
        widgets.description = description->GetComponent<engine::Text>();
    }
    widgets.signInLine = canvas.Find("SignInLine");
    if (engine::Node* again = canvas.Find("SignInLine/SignInAgainBtn")) {
        widgets.signInAgain = again->GetComponent<engine::Button>();
    }
    if (engine::Node* quit = canvas.Find("SignInLine/QuitBtn")) {
        widgets.quit = quit->GetComponent<engine::Button>();
    }
    return widgets;
}

}  // namespace deepvein
