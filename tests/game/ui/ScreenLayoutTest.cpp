// The screens and popups as built, measured the way a player sees them: nothing sticks out of what
// holds it, and every button is a finger wide and clear of the other buttons on its screen.
#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/Features.h"
#include "game/core/LoaderCanvas.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupTemplates.h"
#include "game/ui/AccountChooserDialog.h"
#include "game/ui/Theme.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

// Meant to overhang their parent: the badge over the bonuses button's corner.
bool MayStickOut(const engine::Node& node) {
    // Compares the exact name, so renaming the node puts it back under the check.
    return node.Name() == "BonueseNotification";
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    // Absorbs rounding in the layout: with a parent ending at 100, a child ending at 100.4 passes
    // and one ending at 100.6 fails.
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Strict comparisons let neighbours touch: spans 0 to 100 and 100 to 200 do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Walks the tree depth first, checks each child against its direct parent and gathers the buttons
// on the way. The gathered pointers are valid only while the tree lives.
void Collect(const engine::Node& node, std::vector<const engine::Node*>& buttons) {
    const engine::Rect rect = node.WorldRect();
    if (node.GetComponent<engine::Button>() != nullptr) {
        buttons.push_back(&node);
    }
    for (const auto& child : node.Children()) {
        if (!MayStickOut(*child)) {
            EXPECT_TRUE(Inside(child->WorldRect(), rect)) << child->Path() << " leaves its parent";
        }
        // Also done for a node that may stick out, so its own buttons and children are still
        // measured.
        Collect(*child, buttons);
    }
}

// Collect compares children with parents, so the root is held against the canvas here. With the
// root inside, each level below is bounded in turn, apart from what may overhang.
void ExpectTidy(const engine::Node& screen) {
    EXPECT_TRUE(Inside(screen.WorldRect(), {0, 0, engine::kCanvasSize.x, engine::kCanvasSize.y}))
        << screen.Path();
    std::vector<const engine::Node*> buttons;
    Collect(screen, buttons);
    // Starting j at i + 1 compares each pair once and no button with itself.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Rect rect = buttons[i]->WorldRect();
        EXPECT_GE(rect.width, Theme::kMinTarget) << buttons[i]->Path();
        EXPECT_GE(rect.height, Theme::kMinTarget) << buttons[i]->Path();
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            // The panels lie over one another; only one shows at a time.
            const bool sameHolder = buttons[i]->Path().starts_with("GameCanvas/Ui/Panel/") &&
                                    buttons[j]->Path().starts_with("GameCanvas/Ui/Panel/");
            // A button in a panel is still compared with those outside the panels, such as the
            // bottom bar's.
            if (!sameHolder) {
                EXPECT_FALSE(Overlap(rect, buttons[j]->WorldRect()))
                    << buttons[i]->Path() << " overlaps " << buttons[j]->Path();
            }
        }
    }
}

class ScreenLayoutTest : public testing::GameSceneFixture {};

TEST_F(ScreenLayoutTest, TheMainScreenAndTheLoadingScreen) {
    ExpectTidy(At("GameCanvas"));
    // The built tree is a temporary that lives until the end of this statement, long enough to be
    // measured.
    ExpectTidy(*LoaderCanvas::Template());
}

TEST_F(ScreenLayoutTest, EveryRegisteredPopup) {
    PopupTemplates templates = PopupTemplates::Standard({});
    // Adds the popups of the game's features to the standard ones, so the loop below covers both.
    GameFeatures().AddPopups(templates);
    int built = 0;
    templates.ForEach([&](std::type_index type, const engine::Template& build) {
        // Puts the popup's type into each failure message, as paths alone may not tell which
        // template was built.
        SCOPED_TRACE(type.name());
        ExpectTidy(*build());
        ++built;
    });
    // Without this, an empty registry would pass with nothing measured.
    EXPECT_GT(built, 0);
}

TEST_F(ScreenLayoutTest, APlaceholderPopupAndTheAccountDialog) {
    PopupFactory::Instance()->GoldShop();
    Frame();
    ExpectTidy(At("PopupCanvas/PopupGoldShop"));

    AccountChooserDialog dialog(_engine);
    // The answer is ignored, since only the layout matters here.
    dialog.Open({}, [](auto) {});
    Frame();
    ExpectTidy(At("PopupCanvas/AccountChooser"));
}

}  // namespace
}  // namespace deepvein
