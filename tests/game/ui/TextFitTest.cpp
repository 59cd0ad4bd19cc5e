/*
 * Renders screens to draw lists with real font measurements and reports texts that do not fit
 * their nodes. Each test fills a screen with long content, then expects Overflowing to return an
 * empty list; the equipment test also uses Cut, since a shortened text fits and would go
 * unnoticed. Returning descriptions instead of a flag makes a failure print each offending path
 * and text. The whole suite runs once per language.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/TtfTextMeasure.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/DrawListQuery.h"
#include "framework/auth/SignInFailure.h"
#include "framework/cloud/SaveConflict.h"
#include "framework/localization/Localization.h"
#include "framework/values/BigValue.h"
#include "game/equipment/EquipmentFactory.h"
#include "game/popups/PopupFactory.h"
#include "game/resources/Gem.h"
#include "game/resources/Gold.h"
#include "game/saveconflict/PopupSaveConflict.h"
#include "game/tools/ToolsPanel.h"
#include "game/ui/AccountChooserDialog.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

// Every screen a text can outgrow, laid out in the window's own font in each language, at the
// canvas's size and at a 768-pixel-high window's.
class TextFitTest : public testing::GameSceneFixture,
                    public ::testing::WithParamInterface<const char*> {
protected:
    // The language is set before a test opens anything, so popups are built with it from the
    // start. This body runs after the base fixture's constructor, which must already have made the
    // game available.
    TextFitTest() {
        GetGame().Lang().SetLanguage(GetParam());
        // Counters at their widest.
        GetGame().Get<Gold>().Add(BigValue(987.65e15), false, false);
        GetGame().Get<Gem>().Add(987650);
    }

    // "path: text" for each text that does not fit its node, at each window scale.
    std::vector<std::string> Overflowing() {
        for (int i = 0; i < 30; ++i) {
            Frame();  // popups done opening
        }
        std::vector<std::string> found;
        for (const float scale : {1.0f, 0.8f}) {
            engine::DrawList list;
            _builder.Build(GetScene(), scale, list);
            // A list without text has no overflows, and the tests would pass without measuring
            // anything. Requiring at least one text command rules that out.
            bool drewText = false;
            for (const engine::DrawCommand& command : list) {
                drewText = drewText || command.kind == engine::DrawKind::Text;
            }
            EXPECT_TRUE(drewText) << "DejaVu Sans is missing (fonts-dejavu-core)";
            for (const engine::TextOverflow& overflow : engine::DrawListQuery(list).Overflows()) {
                // The node behind a command may be gone, in which case the entry starts with "?"
                // in place of a path.
                const engine::Node* node = overflow.command->LiveNode();
                // Gives the measured size, the box and the scale, so a text too wide at both
                // scales appears twice. std::to_string writes the scale 0.8 as 0.800000.
                found.push_back(
                    (node != nullptr ? node->Path() : "?") + ": \"" + overflow.command->text->text +
                    "\" " + std::to_string(overflow.measured.x) + "x" +
                    std::to_string(overflow.measured.y) + " in " + std::to_string(overflow.box.x) +
                    "x" + std::to_string(overflow.box.y) + " at " + std::to_string(scale));
            }
        }
        return found;
    }

    // "path: text" for each text under `prefix` that was cut with an ellipsis to fit (fitting
    // texts shrink first, so a cut one no longer says all it should).
    std::vector<std::string> Cut(const std::string& prefix) {
        // Runs no frames of its own, so it sees the scene as it stands. Its callers call
        // Overflowing first, which lets popups finish opening.
        std::vector<std::string> found;
        for (const float scale : {1.0f, 0.8f}) {
            engine::DrawList list;
            _builder.Build(GetScene(), scale, list);
            for (const engine::DrawCommand& command : list) {
                const engine::Node* node = command.LiveNode();
                // The null test has to come before Path is called. rfind with position 0 can match
                // only at the start, so this keeps just the nodes whose path begins with the
                // prefix.
                if (command.kind != engine::DrawKind::Text || !command.text || node == nullptr ||
                    node->Path().rfind(prefix, 0) != 0) {
                    continue;
                }
                for (const engine::TextLine& line : command.text->lines) {
                    for (const engine::TextLine::Piece& piece : line.pieces) {
                        // Any ellipsis counts, even one written in the text itself, so texts under
                        // a checked prefix must not contain one. A text with the character in two
                        // pieces is listed twice.
                        if (piece.text.find("\u2026") != std::string::npos) {
                            found.push_back(node->Path() + ": \"" + command.text->text + "\" at " +
                                            std::to_string(scale));
                        }
                    }
                }
            }
        }
        return found;
    }

    // Declared before the builder, which is constructed with it: members are initialised in order
    // of declaration.
    engine::TtfTextMeasure _font;
    engine::DrawListBuilder _builder{_font};
};

TEST_P(TextFitTest, TheMainScreen) {
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
}

TEST_P(TextFitTest, TheSettingsPopup) {
    PopupFactory::Instance()->Settings();
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
}

TEST_P(TextFitTest, TheAccountDialog) {
    // The dialog object stays in scope until the check is done.
    AccountChooserDialog dialog{_engine};
    // A long address, and a refusal explained under the fields.
    dialog.Open({"a.very.long.address.of.a.miner@deep-mine-example.com",
                 SignInFailure{SignInProblem::TooManyAttempts, 3600}},
                [](auto) {});
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
}

TEST_P(TextFitTest, TheSaveConflictPopup) {
    SaveConflict conflict;
    conflict.device.TotalMinedGold = {987.65, 15};
    // 999 * 86400 + 23 * 3600 = 86396400 seconds, or 999 days and 23 hours, to make the play time
    // long.
    conflict.device.PlayTime = 999 * 86400 + 23 * 3600;
    conflict.cloud.TotalMinedGold = {1.0, 0};
    PopupFactory::Instance()->Open<PopupSaveConflict>().Initialize(conflict);
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
}

TEST_P(TextFitTest, TheEquipmentRowsAndPopupsWithTheLongestTimers) {
    auto& equipment = GetGame().Get<EquipmentFactory>();
    std::vector<Equipment*> pieces = {&equipment.Gloves(), &equipment.Respirator(),
                                      &equipment.Helmet(), &equipment.WalkieTalkie(),
                                      &equipment.Rope(),   &equipment.Safe()};
    for (Equipment* piece : pieces) {
        piece->AddWrapper(999 * 3600 + 3599, "", false);  // grants add up: 999:59:59
    }
    engine::Node& layer = At("PopupCanvas");
    // Stepping by index reaches every child only if Destroy leaves the list in place while the
    // loop runs.
    for (std::size_t i = 0; i < layer.ChildCount(); ++i) {
        layer.Child(i).Destroy();  // the reward popups of the grants
    }
    Frame();
    // Asserted, not merely expected, because the rows below are meaningless unless the panel is
    // open.
    ASSERT_NE(Press("GameCanvas/BottomBar/ToolsBtn"), nullptr);
    ASSERT_TRUE(Visible("GameCanvas/Ui/Panel/ToolsPanel"));
    auto& panel = *At("GameCanvas/Ui/Panel/ToolsPanel/Content").GetComponent<ToolsPanel>();
    // Both checks are repeated at positions 0 to 7, since a single position need not show every
    // row.
    for (std::int32_t row = 0; row < 8; ++row) {
        panel.SetPosYContent(row);
        EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "row " << row;
        EXPECT_EQ(Cut("GameCanvas/Ui/Panel/ToolsPanel"), std::vector<std::string>{})
            << "row " << row;
    }
    for (Equipment* piece : pieces) {
        PopupFactory::Instance()->EquipmentUse(*piece);
        EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << piece->Data().Name;
        EXPECT_EQ(Cut("PopupCanvas/PopupEquipmentUse"), std::vector<std::string>{})
            << piece->Data().Name;
        // Each of these popups has the same path, so the old one must be gone before the next
        // opens. Otherwise At and Cut could pick up the previous piece's popup.
        At("PopupCanvas/PopupEquipmentUse").Destroy();
        Frame();
    }
}

TEST_P(TextFitTest, TheToolsPanelToItsLastRow) {
    Press("GameCanvas/BottomBar/ToolsBtn");
    auto& panel = *At("GameCanvas/Ui/Panel/ToolsPanel/Content").GetComponent<ToolsPanel>();
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
    const engine::Node& list = At("GameCanvas/Ui/Panel/ToolsPanel/Content/Viewport/List");
    // Rows count from 0, so a list of 8 ends at 7. The cast comes before the subtraction, so an
    // empty list would give -1 and not wrap around.
    panel.SetPosYContent(static_cast<std::int32_t>(list.ChildCount()) - 1);
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
}

// The lambda names each run after its language instead of its index. googletest allows only
// letters, digits and underscores there, so a new language's name has to keep to these.
INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::Values("English", "German"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace deepvein
