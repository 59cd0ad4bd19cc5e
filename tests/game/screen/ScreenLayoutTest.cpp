// The screens and popups as built, measured the way a player sees them: nothing sticks out of what
// holds it, and every button is a finger wide and clear of the other buttons on its screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <typeindex>
#include <vector>

#include "app/features/GameFeatures.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/kit/Theme.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupTemplates.h"
#include "game/startup/AccountChooserDialog.h"
#include "game/startup/LoaderCanvas.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

// Meant to overhang their parent: the badges over the bonuses and quest buttons' corners.
bool MayStickOut(const engine::Node& node) {
    return node.Name() == "BonueseNotification" || node.Name() == "QuestNotification";
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// A scrolled list is larger than its viewport, which clips it: what lies outside the clip is not
// there to press, and a button counts with the part of it that shows.
struct Pressable {
    const engine::Node* node;
    engine::Rect rect;
};

// What of `a` shows inside `b`; empty when nothing does.
engine::Rect Shown(const engine::Rect& a, const engine::Rect& b) {
    return engine::Intersect(a, b).value_or(engine::Rect{});
}

void Collect(const engine::Node& node, std::vector<Pressable>& buttons,
             std::optional<engine::Rect> clip = std::nullopt) {
    // A hidden part (the other state of a row that shows one of several) is not there to press.
    if (!node.ActiveSelf()) {
        return;
    }
    const engine::Rect rect = node.WorldRect();
    if (node.GetComponent<engine::Button>() != nullptr) {
        const engine::Rect shown = clip ? Shown(rect, *clip) : rect;
        if (shown.width > 0.0f && shown.height > 0.0f) {
            buttons.push_back({&node, shown});
        }
    }
    const bool clips = node.ClipsChildren();
    const std::optional<engine::Rect> inner =
        clips ? std::optional(clip ? Shown(rect, *clip) : rect) : clip;
    for (const auto& child : node.Children()) {
        if (!MayStickOut(*child) && !clips) {
            EXPECT_TRUE(Inside(child->WorldRect(), rect)) << child->Path() << " leaves its parent";
        }
        Collect(*child, buttons, inner);
    }
}

void ExpectTidy(const engine::Node& screen) {
    EXPECT_TRUE(Inside(screen.WorldRect(), {0, 0, engine::kCanvasSize.x, engine::kCanvasSize.y}))
        << screen.Path();
    std::vector<Pressable> buttons;
    Collect(screen, buttons);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Rect rect = buttons[i].rect;
        const engine::Rect whole = buttons[i].node->WorldRect();
        EXPECT_GE(whole.width, Theme::kMinTarget) << buttons[i].node->Path();
        EXPECT_GE(whole.height, Theme::kMinTarget) << buttons[i].node->Path();
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            // The panels lie over one another; only one shows at a time.
            const bool sameHolder = buttons[i].node->Path().starts_with("GameCanvas/Ui/Panel/") &&
                                    buttons[j].node->Path().starts_with("GameCanvas/Ui/Panel/");
            if (!sameHolder) {
                EXPECT_FALSE(Overlap(rect, buttons[j].rect))
                    << buttons[i].node->Path() << " overlaps " << buttons[j].node->Path();
            }
        }
    }
}

class ScreenLayoutTest : public testing::GameSceneFixture {};

TEST_F(ScreenLayoutTest, TheMainScreenAndTheLoadingScreen) {
    ExpectTidy(At("GameCanvas"));
    ExpectTidy(*LoaderCanvas::Template());
}

TEST_F(ScreenLayoutTest, EveryRegisteredPopup) {
    PopupTemplates templates = PopupTemplates::Standard({});
    GameFeatures().AddPopups(templates);
    int built = 0;
    templates.ForEach([&](std::type_index type, const engine::Template& build) {
        SCOPED_TRACE(type.name());
        ExpectTidy(*build());
        ++built;
    });
    EXPECT_GT(built, 0);
}

TEST_F(ScreenLayoutTest, AnOpenShopPopupAndTheAccountDialog) {
    PopupFactory::Instance()->GoldShop();
    Frame();
    ExpectTidy(At("PopupCanvas/PopupGoldShop"));

    AccountChooserDialog dialog(_engine);
    dialog.Open({}, [](auto) {});
    Frame();
    ExpectTidy(At("PopupCanvas/AccountChooser"));
}

}  // namespace
}  // namespace deepvein
