// The main screen's template: every element at its place, named after the field that holds it.
//
//   ---- Ore ----          the glowing block in the middle and the tap bonuses' area
//   ---- Top bars ----     gold and gem counters, profit, tap counter and timer bonus bars,
//                          status icons, running boosts, settings, bonuses and statistics
//   ---- Panels ----       the four large panels, all hidden at start
//   ---- Bottom bar ----   the miners, tools, quest and shop buttons
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/GemBar.h"
#include "game/ui/GoldBar.h"
#include "game/ui/PanelController.h"
#include "game/ui/PanelTemplate.h"
#include "game/ui/UiKit.h"

namespace deepvein {
namespace {

using engine::Node;
using engine::Rect;

constexpr float kWidth = engine::kCanvasSize.x;
constexpr float kBottomBarHeight = 112.0f;
// Positions grow downwards from the top, so this is the bar's upper edge; the panels are measured
// from it too.
constexpr float kBottomBarTop = engine::kCanvasSize.y - kBottomBarHeight;

// ---- Ore ----

void BuildOre(Node& canvas, GameCanvas::Parts& parts) {
    // The glow is twice the block's size around the same centre: the block covers 410 to 670
    // vertically, the glow 280 to 800.
    const float side = 260.0f;
    const engine::Vec2 centre{kWidth * 0.5f, 540.0f};
    ui::Icon(canvas, "OreGlow", "icons/glow.svg",
             {centre.x - side, centre.y - side, side * 2, side * 2});
    // The tapping itself arrives with the ore's own component; the block is already its target.
    ui::Icon(canvas, "Ore", "icons/ore.svg",
             {centre.x - side * 0.5f, centre.y - side * 0.5f, side, side});
    // Spans 300 to 800 vertically and keeps 20 free at the left and right edges.
    parts.tapCounterSpawn = &ui::Place(canvas, "TapCounterSpawn", {20, 300, kWidth - 40, 500});
}

// ---- Top bars ----

engine::Slider& ThinBar(Node& ui, std::string name, Rect rect, engine::Color fillColor) {
    Node& bar = ui::Place(ui, std::move(name), rect);
    // Half the height as the corner radius gives fully rounded ends, 9 for the 18 high bars below.
    // Neither the track nor the fill takes presses.
    ui::Panel(bar, Theme::kBar, rect.height * 0.5f).SetRaycastTarget(false);
    engine::Image& fill = ui::Panel(ui::Fill(bar, "Fill"), fillColor, rect.height * 0.5f);
    fill.SetRaycastTarget(false);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.SetFill(fill);
    // Starts empty without telling listeners of a value change.
    slider.SetValueWithoutNotify(0.0f);
    return slider;
}

void BuildTopBars(Node& ui, GameCanvas& canvas, GameCanvas::Parts& parts) {
    GoldBar::Template(ui::Place(ui, "GoldBar", {16, 16, 300, 64}));
    // The node itself goes into the parts, as the tutorial hides and reveals the gem bar as a
    // whole.
    parts.gemBar = &ui::Place(ui, "GemBar", {328, 16, 196, 64});
    GemBar::Template(*parts.gemBar);

    // Filled by the miners' income bar.
    parts.profitBar = &ui::Place(ui, "ProfitBar", {16, 90, 300, 44});
    parts.tapCounterBar = &ThinBar(ui, "TapCounterBar", {16, 144, 300, 18}, Theme::kGold);
    parts.timeBonusBar = &ThinBar(ui, "TimeBonusBar", {16, 170, 300, 18}, Theme::kGem);

    // Both status icons are created here without being hidden; GameCanvas::Initialize switches
    // them off, and SismographEnable brings the second one back.
    parts.walkieTalkieImg =
        &ui::Icon(ui, "WalkieTalkieImg", "icons/walkie-talkie.svg", {16, 200, 44, 44}).GetNode();
    parts.seismographImg =
        &ui::Icon(ui, "SeismographImg", "icons/seismograph.svg", {66, 200, 44, 44}).GetNode();
    // Both boost bars are only empty places at this point, with nothing built inside them.
    parts.boostActiveBar = &ui::Place(ui, "BoostActiveBar", {118, 200, 330, 48});
    parts.boostBar = &ui::Place(ui, "BoostBar", {16, 740, 168, 88});

    const float side = 60.0f;
    // The three buttons form a column 16 from the right edge. Their tops at 92, 160 and 228 are 68
    // apart, which leaves gaps of 8 between buttons 60 high.
    const float x = kWidth - side - 16;
    ui::IconButton(ui, "SettingsBtn", {x, 92, side, side}, "icons/settings.svg", Theme::kBlueButton)
        .Bind([&canvas] {
            canvas.ClickSound();
            canvas.Settings();
        });
    engine::Button& bonuses = ui::IconButton(ui, "BonusesBtn", {x, 160, side, side},
                                             "icons/bonuses.svg", Theme::kBlueButton);
    bonuses.Bind([&canvas] {
        canvas.ClickSound();
        // The first press removes the badge for as long as this canvas lives, unless something
        // outside GameCanvas shows it again: within the class only Initialize switches it on.
        canvas.DisableBonusesNotification();
        canvas.Bonuses();
    });
    parts.bonusesBtn = &bonuses.GetNode();
    // Runs from 40 to 66 across a button 60 wide and starts 6 above it, so it overhangs the top
    // right corner by 6 each way; a radius of 13 on 26 makes it a circle. As a child of the button
    // it is hidden along with it.
    Node& badge = ui::Place(*parts.bonusesBtn, "BonueseNotification", {side - 20, -6, 26, 26});
    ui::Panel(badge, Theme::kDanger, 13.0f).SetRaycastTarget(false);
    parts.bonueseNotification = &badge;
    engine::Button& statistic = ui::IconButton(ui, "StatisticBtn", {x, 228, side, side},
                                               "icons/statistics.svg", Theme::kBlueButton);
    statistic.Bind([&canvas] {
        canvas.ClickSound();
        canvas.Statistic();
    });
    parts.statisticBtn = &statistic.GetNode();
}

// ---- Panels ----

PanelController& BuildPanels(Node& ui) {
    // The height is chosen so that the area ends 8 above the bottom bar: 300 + kBottomBarTop - 308
    // = kBottomBarTop - 8.
    Node& holder = ui::Place(ui, "Panel", {8, 300, kWidth - 16, kBottomBarTop - 308});
    PanelController::Panels panels;
    // BuildBottomBar looks the panels up by these node names, so renaming one here means renaming
    // it there.
    panels.tools = &PanelTemplate::Build(holder, "ToolsPanel", "Tools", "icons/tools.svg");
    panels.miners = &PanelTemplate::Build(holder, "MinersPanel", "Miners", "icons/miners.svg");
    panels.shop = &PanelTemplate::Build(holder, "ShopPanel", "Shop", "icons/shop.svg");
    panels.quest = &PanelTemplate::Build(holder, "QuestPanel", "Quests", "icons/quest.svg");
    auto& controller = holder.AddComponent<PanelController>(panels);
    for (Node* panel : {panels.tools, panels.miners, panels.shop, panels.quest}) {
        // The panel pointer is captured by value because the loop variable is gone by the time of
        // a press; the controller is a component of the holder, so a reference to it stays good.
        // The path has to match the header that PanelTemplate builds.
        panel->Find("Header/CloseBtn")->GetComponent<engine::Button>()->Bind([&controller, panel] {
            controller.CloseSound();
            controller.ClosePanel(*panel);
        });
    }
    return controller;
}

// ---- Bottom bar ----

Node& PanelButton(Node& bar, std::string name, int index, std::string key, std::string sprite,
                  PanelController& controller, Node& panel) {
    const float gap = 8.0f;
    // Four buttons share the width left by five gaps, one at each edge and three between. With a
    // kWidth of 540 each would be 125 wide, at 8, 141, 274 and 407, and the last would end at 532,
    // again 8 from the edge.
    const float width = (kWidth - gap * 5) / 4;
    Node& node = ui::Place(bar, std::move(name),
                           {gap + static_cast<float>(index) * (width + gap), 10, width, 92});
    ui::MakeButton(node, Theme::kBlueButton).Bind([&controller, &panel] {
        controller.OpenPanel(panel);
    });
    // Centred by half its own width of 52. It ends at 60, where the label starts, and the label
    // ends at 88 inside the 92 high button.
    ui::Icon(node, "Icon", std::move(sprite), {width * 0.5f - 26, 8, 52, 52});
    engine::Text& label =
        ui::LocalizedLabel(ui::Place(node, "Label", {2, 60, width - 4, 28}), std::move(key),
                           Theme::kSmallSize, Theme::kText, engine::TextAlignment::Center, true);
    label.SetBold(true);
    label.SetWrap(false);
    return node;
}

void BuildBottomBar(Node& canvas, PanelController& controller, GameCanvas::Parts& parts) {
    // Hangs on the canvas rather than on the Ui node, so hiding Ui does not hide the bar;
    // GameCanvas::SwitchBtns switches the two separately.
    Node& bar = ui::Place(canvas, "BottomBar", {0, kBottomBarTop, kWidth, kBottomBarHeight});
    ui::Panel(bar, Theme::kPanel, 0.0f);
    parts.bottomBar = &bar;
    Node& panels = controller.GetNode();
    // The index sets the place from left to right, so each of the four needs its own value from 0
    // to 3.
    parts.minersBtn = &PanelButton(bar, "MinersBtn", 0, "Miners", "icons/miners.svg", controller,
                                   *panels.Find("MinersPanel"));
    parts.toolsBtn = &PanelButton(bar, "ToolsBtn", 1, "Tools", "icons/tools.svg", controller,
                                  *panels.Find("ToolsPanel"));
    parts.questBtn = &PanelButton(bar, "QuestBtn", 2, "Quests", "icons/quest.svg", controller,
                                  *panels.Find("QuestPanel"));
    parts.shopBtn = &PanelButton(bar, "ShopBtn", 3, "Shop", "icons/shop.svg", controller,
                                 *panels.Find("ShopPanel"));
}

}  // namespace

// Builds the whole screen as a detached tree and gives its ownership to the caller.
// GameCanvas::Initialize must run before the first press, since the button handlers reach the
// sound and popup pointers, which are null until then.
std::unique_ptr<Node> GameCanvas::Template(const UiClips& clips) {
    auto root = std::make_unique<Node>("GameCanvas");
    root->GetTransform().size = engine::kCanvasSize;
    GameCanvas::Parts parts;
    // The canvas component comes first so the buttons can be bound to it; its parts follow.
    auto& canvas = root->AddComponent<GameCanvas>(parts, clips);

    BuildOre(*root, parts);
    Node& ui = ui::Fill(*root, "Ui");
    parts.ui = &ui;
    BuildTopBars(ui, canvas, parts);
    // The panels come before the bottom bar because its buttons need the controller and the panels
    // it opens.
    parts.panel = &BuildPanels(ui);
    BuildBottomBar(*root, *parts.panel, parts);

    canvas._parts = parts;
    return root;
}

}  // namespace deepvein
