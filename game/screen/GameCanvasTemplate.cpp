// The main screen's template: every element at its place, named after the field that holds it.
//
//   ---- Ore ----          the catch area under everything, the glowing block in the middle
//                          and the tap bonuses' area
//   ---- Top bars ----     gold and gem counters, profit, tap counter and timer bonus bars,
//                          status icons, running boosts, settings, bonuses and statistics
//   ---- Panels ----       the four large panels, all hidden at start
//   ---- Bottom bar ----   the miners, tools, quest and shop buttons
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/kit/Layout.h"
#include "game/kit/PanelTemplate.h"
#include "game/kit/UiKit.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/PanelController.h"

namespace deepvein {
namespace {

using engine::Node;

// ---- Ore ----

void BuildOre(Node& canvas) {
    // Under everything else: a press that nothing above takes still catches falling gold there.
    ui::Place(ui::Box(canvas), "CatchArea");
    const ui::Box ore = ui::Box(canvas).Anchor({Theme::kOreSide, Theme::kOreSide},
                                               ui::Align::kCenter, {0.0f, Theme::kOreDrop});
    ui::Icon(ore.Anchor({Theme::kOreSide * 2, Theme::kOreSide * 2}, ui::Align::kCenter), "OreGlow",
             "icons/glow.svg");
    // The ore feature makes the block tappable once the screen is built.
    ui::Icon(ore, "Ore", "icons/ore.svg");
}

// ---- Top bars ----

engine::Slider& ThinBar(ui::Box box, std::string name, engine::Color fillColor) {
    Node& bar = ui::Place(box, std::move(name));
    const float radius = box.Height() * 0.5f;
    ui::Panel(bar, Theme::kBar, radius).SetRaycastTarget(false);
    engine::Image& fill = ui::Panel(ui::Place(bar, "Fill"), fillColor, radius);
    fill.SetRaycastTarget(false);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.SetFill(fill);
    slider.SetValueWithoutNotify(0.0f);
    return slider;
}

// The counters across the top; under the gold one its bars and the status row, and at the right
// edge the column of buttons.
void BuildTopBars(ui::Box top, GameCanvas& canvas, GameCanvas::Parts& parts) {
    const auto [counters, controls] = ui::Column(
        top, {.gap = Theme::kScreenGap}, {ui::Fixed(Theme::kResourceBarHeight), ui::Flex()});
    // Halves: both show the same short notation, up to "1,000.00K", whole.
    const auto [gold, gem] =
        ui::Row(counters, {.gap = Theme::kScreenGap}, {ui::Flex(), ui::Flex()});
    // The resources feature builds both counters into their places.
    ui::Place(gold, "GoldBar");
    parts.gemBar = &ui::Place(gem, "GemBar");

    const auto [left, right] =
        ui::Row(controls, {.gap = Theme::kGap}, {ui::Flex(), ui::Fixed(Theme::kSideButtonSide)});
    const auto [profit, tapCounter, timeBonus, status] =
        ui::Column(left, {.gap = Theme::kStackGap},
                   {ui::Fixed(Theme::kProfitBarHeight), ui::Fixed(Theme::kThinBarHeight),
                    ui::Fixed(Theme::kThinBarHeight), ui::Fixed(Theme::kStatusRowHeight)});
    parts.profitBar = &ui::Place(profit.Left(gold.Width()), "ProfitBar");  // the miners'
    parts.tapCounterBar = &ThinBar(tapCounter.Left(gold.Width()), "TapCounterBar", Theme::kGold);
    parts.timeBonusBar = &ThinBar(timeBonus.Left(gold.Width()), "TimeBonusBar", Theme::kGem);

    const auto [walkieTalkie, seismograph, boostActive] =
        ui::Row(status, {.gap = Theme::kStackGap},
                {ui::Fixed(Theme::kStatusIconSide), ui::Fixed(Theme::kStatusIconSide), ui::Flex()});
    const engine::Vec2 icon{Theme::kStatusIconSide, Theme::kStatusIconSide};
    parts.walkieTalkieImg = &ui::Icon(walkieTalkie.Anchor(icon, ui::Align::kCenter),
                                      "WalkieTalkieImg", "icons/walkie-talkie.svg")
                                 .GetNode();
    parts.seismographImg = &ui::Icon(seismograph.Anchor(icon, ui::Align::kCenter), "SeismographImg",
                                     "icons/seismograph.svg")
                                .GetNode();
    parts.boostActiveBar = &ui::Place(boostActive, "BoostActiveBar");

    const auto [settings, bonusesBox, statisticBox] =
        ui::Column(right, {.gap = Theme::kStackGap},
                   {ui::Fixed(Theme::kSideButtonSide), ui::Fixed(Theme::kSideButtonSide),
                    ui::Fixed(Theme::kSideButtonSide)});
    ui::IconButton(settings, "SettingsBtn", "icons/settings.svg", Theme::kBlueButton)
        .Bind([&canvas] {
            canvas.ClickSound();
            canvas.Settings();
        });
    engine::Button& bonuses =
        ui::IconButton(bonusesBox, "BonusesBtn", "icons/bonuses.svg", Theme::kBlueButton);
    bonuses.Bind([&canvas] {
        canvas.ClickSound();
        canvas.DisableBonusesNotification();
        canvas.Bonuses();
    });
    parts.bonusesBtn = &bonuses.GetNode();
    Node& badge =
        ui::Place(ui::Box(*parts.bonusesBtn)
                      .Anchor({Theme::kBadgeSide, Theme::kBadgeSide}, ui::Align::kTopRight,
                              {Theme::kBadgeOverhang, -Theme::kBadgeOverhang}),
                  "BonueseNotification");
    ui::Panel(badge, Theme::kDanger, Theme::kBadgeSide * 0.5f).SetRaycastTarget(false);
    parts.bonueseNotification = &badge;
    engine::Button& statistic =
        ui::IconButton(statisticBox, "StatisticBtn", "icons/statistics.svg", Theme::kBlueButton);
    statistic.Bind([&canvas] {
        canvas.ClickSound();
        canvas.Statistic();
    });
    parts.statisticBtn = &statistic.GetNode();
}

// ---- Panels ----

PanelController& BuildPanels(ui::Box area) {
    Node& holder = ui::Place(area, "Panel");
    PanelController::Panels panels;
    panels.tools = &PanelTemplate::Build(holder, "ToolsPanel", "Tools", "icons/tools.svg");
    panels.miners = &PanelTemplate::Build(holder, "MinersPanel", "Miners", "icons/miners.svg");
    panels.shop = &PanelTemplate::Build(holder, "ShopPanel", "Shop", "icons/shop.svg");
    panels.quest = &PanelTemplate::Build(holder, "QuestPanel", "Quests", "icons/quest.svg");
    auto& controller = holder.AddComponent<PanelController>(panels);
    for (Node* panel : {panels.tools, panels.miners, panels.shop, panels.quest}) {
        panel->Find("Header/CloseBtn")->GetComponent<engine::Button>()->Bind([&controller, panel] {
            controller.CloseSound();
            controller.ClosePanel(*panel);
        });
    }
    return controller;
}

// ---- Bottom bar ----

Node& PanelButton(ui::Box box, std::string name, std::string key, std::string sprite,
                  PanelController& controller, Node& panel) {
    Node& node = ui::Place(box, std::move(name));
    ui::MakeButton(node, Theme::kBlueButton).Bind([&controller, &panel] {
        controller.OpenPanel(panel);
    });
    const auto [iconBox, labelBox] =
        ui::Column(node, {.padding = {0.0f, Theme::kStackGap, 0.0f, Theme::kCaptionGap}},
                   {ui::Fixed(Theme::kTabIconSide), ui::Flex()});
    ui::Icon(iconBox.Anchor({Theme::kTabIconSide, Theme::kTabIconSide}, ui::Align::kTop), "Icon",
             std::move(sprite));
    engine::Text& label =
        ui::LocalizedLabel(ui::Place(labelBox, "Label"), std::move(key), Theme::kSmallSize,
                           Theme::kText, engine::TextAlignment::Center, true);
    label.SetBold(true);
    label.SetWrap(false);
    label.SetPadding(Theme::kButtonRadius * 0.5f);
    return node;
}

void BuildBottomBar(ui::Box box, PanelController& controller, GameCanvas::Parts& parts) {
    Node& bar = ui::Place(box, "BottomBar");
    ui::Panel(bar, Theme::kPanel, 0.0f);
    parts.bottomBar = &bar;
    Node& panels = controller.GetNode();
    const auto [miners, tools, quest, shop] = ui::Row(
        bar, {.padding = {Theme::kStackGap, Theme::kBottomBarInset}, .gap = Theme::kStackGap},
        {ui::Flex(), ui::Flex(), ui::Flex(), ui::Flex()});
    parts.minersBtn = &PanelButton(miners, "MinersBtn", "Miners", "icons/miners.svg", controller,
                                   *panels.Find("MinersPanel"));
    parts.toolsBtn = &PanelButton(tools, "ToolsBtn", "Tools", "icons/tools.svg", controller,
                                  *panels.Find("ToolsPanel"));
    parts.questBtn = &PanelButton(quest, "QuestBtn", "Quests", "icons/quest.svg", controller,
                                  *panels.Find("QuestPanel"));
    parts.shopBtn = &PanelButton(shop, "ShopBtn", "Shop", "icons/shop.svg", controller,
                                 *panels.Find("ShopPanel"));
}

}  // namespace

std::unique_ptr<Node> GameCanvas::Template(const UiClips& clips, float bottomRoom) {
    auto root = std::make_unique<Node>("GameCanvas");
    // The screen is the canvas above the room kept free at the bottom (the banner's): everything
    // below is laid out in it.
    engine::Transform& screen = root->GetTransform();
    screen.size = {engine::kCanvasSize.x, engine::kCanvasSize.y - bottomRoom};
    screen.anchor = {0.5f, 0.0f};
    screen.pivot = {0.5f, 0.0f};
    GameCanvas::Parts parts;
    // The canvas component comes first so the buttons can be bound to it; its parts follow.
    auto& canvas = root->AddComponent<GameCanvas>(parts, clips);
    canvas._bottomRoom = bottomRoom;

    // Above the bottom bar: the top bars, and under them the field the panels open in, where
    // the tap counters rise and the boosts wait in the corner.
    const auto [top, field] = ui::Column(
        ui::Box(*root).Inset({Theme::kScreenMargin, Theme::kScreenMargin, Theme::kScreenMargin,
                              Theme::kBottomBarHeight + Theme::kScreenMargin}),
        {.gap = Theme::kScreenGap}, {ui::Fixed(Theme::kTopBarsHeight), ui::Flex()});
    BuildOre(*root);
    parts.tapCounterSpawn = &ui::Place(field, "TapCounterSpawn");

    // The interface covers the canvas, so the canvas's boxes are its boxes too.
    Node& ui = ui::Place(*root, "Ui");
    parts.ui = &ui;
    BuildTopBars(ui::Box(ui, top.Rect()), canvas, parts);
    const ui::Box interfaceField(ui, field.Rect());
    parts.boostBar =
        &ui::Place(interfaceField.Anchor(Theme::kBoostBarSize, ui::Align::kBottomLeft), "BoostBar");
    parts.panel =
        &BuildPanels(ui::Box(ui).Inset({Theme::kPanelMargin, field.Rect().y, Theme::kPanelMargin,
                                        Theme::kBottomBarHeight + Theme::kPanelMargin}));
    BuildBottomBar(ui::Box(*root).Bottom(Theme::kBottomBarHeight), *parts.panel, parts);

    canvas._parts = parts;
    return root;
}

}  // namespace deepvein
