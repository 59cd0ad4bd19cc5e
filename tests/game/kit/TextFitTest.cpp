/*
 * Looks for texts that do not fit their place, over many screens and popups and in each language
 * the settings offer. A test brings up a screen and expects empty lists from the fixture's
 * helpers, which build a draw list from the scene with a real font and examine its text commands.
 * Overflowing finds texts larger than their node and neighbours that run together, and Cut finds
 * texts shortened to fit. Overflowing runs the frames that let a screen settle, so it has to come
 * before Cut. Popups opened in a loop are destroyed before the next one opens.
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
#include "game/boosts/Boost.h"
#include "game/boosts/BoostFactory.h"
#include "game/core/Gem.h"
#include "game/core/Gold.h"
#include "game/equipment/EquipmentFactory.h"
#include "game/popups/PopupFactory.h"
#include "game/saveconflict/PopupSaveConflict.h"
#include "game/settings/PopupLanguage.h"
#include "game/startup/AccountChooserDialog.h"
#include "game/statistics/EnumStatistics.h"
#include "game/tools/ToolsPanel.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

// Every screen a text can outgrow, laid out in the window's own font in each language, at the
// canvas's size and at a 768-pixel-high window's.
class TextFitTest : public testing::GameSceneFixture,
                    public ::testing::WithParamInterface<const char*> {
protected:
    TextFitTest() {
        // The language is set before a test opens its popup, so the popup is filled in that
        // language from the start.
        GetGame().Lang().SetLanguage(GetParam());
        // Counters at their widest.
        GetGame().Get<Gold>().Add(BigValue(987.65e15), false, false);
        GetGame().Get<Gem>().Add(987650);
    }

    // "path: text" for each text that does not show whole in its node, and "a | b" for two that
    // run together, at each window scale.
    std::vector<std::string> Overflowing() {
        for (int i = 0; i < 30; ++i) {
            Frame();  // popups done opening
        }
        std::vector<std::string> found;
        for (const float scale : {1.0f, 0.8f}) {
            engine::DrawList list;
            _builder.Build(GetScene(), scale, list);
            // Without the font no text would be drawn, nothing could overflow, and the tests would
            // pass with nothing examined. This flag turns that case into a failure.
            bool drewText = false;
            for (const engine::DrawCommand& command : list) {
                drewText = drewText || command.kind == engine::DrawKind::Text;
            }
            EXPECT_TRUE(drewText) << "DejaVu Sans is missing (fonts-dejavu-core)";
            for (const engine::TextOverflow& overflow : engine::DrawListQuery(list).Overflows()) {
                // A command can outlast its node, so the path falls back to a question mark while
                // the text itself is still reported.
                const engine::Node* node = overflow.command->LiveNode();
                found.push_back(
                    (node != nullptr ? node->Path() : "?") + ": \"" + overflow.command->text->text +
                    "\" " + std::to_string(overflow.measured.x) + "x" +
                    std::to_string(overflow.measured.y) + " in " + std::to_string(overflow.box.x) +
                    "x" + std::to_string(overflow.box.y) + " at " + std::to_string(scale));
            }
        }
        // RunTogether goes through both scales itself, so it stands outside the loop. Inside, each
        // pair would be reported twice.
        for (std::string& pair : RunTogether()) {
            found.push_back(std::move(pair));
        }
        return found;
    }

    // The popup or screen a text belongs to (its path's first two names): texts of a popup and
    // of the screen under it overlap by design.
    static std::string Layer(const engine::DrawCommand& command) {
        const engine::Node* node = command.LiveNode();
        const std::string path = node != nullptr ? node->Path() : "";
        // Cuts before the second slash: PopupCanvas/PopupLeaders/Window/Title gives
        // PopupCanvas/PopupLeaders. A path with one slash or none comes back whole, since a failed
        // inner search returns npos and npos + 1 is 0, from where the outer search fails too.
        return path.substr(0, path.find('/', path.find('/') + 1));
    }

    // "a | b" for each two texts of one popup or screen side by side on a line less than a letter
    // apart, which read as one line (two captions of neighbouring columns, say).
    std::vector<std::string> RunTogether() {
        std::vector<std::string> found;
        for (const float scale : {1.0f, 0.8f}) {
            engine::DrawList list;
            _builder.Build(GetScene(), scale, list);
            std::vector<std::pair<const engine::DrawCommand*, engine::Rect>> texts;
            for (const engine::DrawCommand& command : list) {
                // A fully transparent text cannot be read together with its neighbour, so it is
                // left out.
                if (command.kind != engine::DrawKind::Text || !command.text ||
                    command.alpha <= 0.0f) {
                    continue;
                }
                if (const auto area = engine::DrawListQuery::VisibleArea(command)) {
                    // The pointers lead into list, which must stay unchanged and alive while the
                    // pairs are compared. Both belong to the same pass of the scale loop.
                    texts.emplace_back(&command, *area);
                }
            }
            for (std::size_t i = 0; i < texts.size(); ++i) {
                // Starting after i compares each pair once and never a text with itself.
                for (std::size_t j = i + 1; j < texts.size(); ++j) {
                    if (Layer(*texts[i].first) != Layer(*texts[j].first)) {
                        continue;
                    }
                    const engine::Rect& a = texts[i].second;
                    const engine::Rect& b = texts[j].second;
                    // The height both texts have in common, negative when one lies wholly below
                    // the other.
                    const float shared =
                        std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
                    // The horizontal gap, whichever text is on the left. With a from 10 to 60 and
                    // b from 70 to 100 the terms are 10 and -90, so the gap is 10. Texts that
                    // overlap give a negative gap and are reported as well.
                    const float apart = std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
                    const engine::TextBlock& first = *texts[i].first->text;
                    const engine::TextBlock& second = *texts[j].first->text;
                    const float letter = std::min(first.fontSize, second.fontSize);
                    // Sharing more than half of the lower text's height counts as one line. The
                    // smaller font size stands for a letter, so a gap of 10 is reported between
                    // sizes 16 and 20 but not between 8 and 20.
                    if (shared > 0.5f * std::min(a.height, b.height) && apart < letter) {
                        found.push_back(first.text + " | " + second.text + " at " +
                                        std::to_string(scale));
                    }
                }
            }
        }
        return found;
    }

    // "path: text" for each text under `prefix` that was cut with an ellipsis to fit (fitting
    // texts shrink first, so a cut one no longer says all it should).
    std::vector<std::string> Cut(const std::string& prefix) {
        // Runs no frames, so it sees the scene just as the last Overflowing left it.
        std::vector<std::string> found;
        for (const float scale : {1.0f, 0.8f}) {
            engine::DrawList list;
            _builder.Build(GetScene(), scale, list);
            for (const engine::DrawCommand& command : list) {
                const engine::Node* node = command.LiveNode();
                // rfind with position 0 can match only at the start, which makes this a test for
                // the prefix.
                if (command.kind != engine::DrawKind::Text || !command.text || node == nullptr ||
                    node->Path().rfind(prefix, 0) != 0) {
                    continue;
                }
                for (const engine::TextLine& line : command.text->lines) {
                    for (const engine::TextLine::Piece& piece : line.pieces) {
                        // The laid-out pieces are searched because the ellipsis is put in there,
                        // while the block's own text stays whole and serves for the message. A
                        // text written with an ellipsis of its own would be reported too.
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

    // Must stay above the builder, which is constructed with it: members are made in the order
    // they are declared and destroyed in reverse.
    engine::TtfTextMeasure _font;
    engine::DrawListBuilder _builder{_font};
};

TEST_P(TextFitTest, TheMainScreen) {
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
}

// Each counter writes every amount whole in its short notation, also the widest ones.
TEST_P(TextFitTest, TheCountersShowEveryAmountWhole) {
    struct Step {
        std::int32_t add;  // to both counters, on top of the fixture's
        const char* shown;
    };
    Gold& gold = GetGame().Get<Gold>();
    Gem& gem = GetGame().Get<Gem>();
    // Both counters go back to zero first, because the fixture has filled them and the steps count
    // on from nothing.
    gold.Initialize(BigDoubleStruct{0.0, 0});
    gem.Add(-gem.Amount());
    // The sums are 90000, 900000, 999999 and 1000000. The third is the widest: it rounds up to a
    // thousand but keeps the K, and one more turns it into 1.00M.
    for (const Step& step : {Step{90000, "90.00K"}, Step{810000, "900.00K"},
                             Step{99999, "1,000.00K"}, Step{1, "1.00M"}}) {
        gold.Add(BigValue(static_cast<double>(step.add)), false, false);
        gem.Add(step.add);
        EXPECT_EQ(TextAt("GameCanvas/Ui/GemBar/Amount"), step.shown);
        EXPECT_EQ(TextAt("GameCanvas/Ui/GoldBar/Amount"), step.shown);
        EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << step.shown;
    }
}

TEST_P(TextFitTest, TheSettingsPopup) {
    PopupFactory::Instance()->Settings();
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
}

TEST_P(TextFitTest, TheLanguageList) {
    PopupFactory::Instance()->Open<PopupLanguage>().Initialize();
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
}

TEST_P(TextFitTest, TheAccountDialog) {
    // The dialog is a local object opened on the engine and not through PopupFactory. It stays in
    // scope until the check is done.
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
    // 999 days and 23 hours in seconds, a long play time on the device's side against a cloud save
    // with hardly any gold.
    conflict.device.PlayTime = 999 * 86400 + 23 * 3600;
    conflict.cloud.TotalMinedGold = {1.0, 0};
    PopupFactory::Instance()->Open<PopupSaveConflict>().Initialize(conflict);
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
}

TEST_P(TextFitTest, TheLeaderboardOfEachStatistic) {
    for (const EnumStatistics statistic : kAllStatistics) {
        PopupFactory::Instance()->Leaders(statistic);
        EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << ToString(statistic);
        // Two boards open at once would share the same first two path names, so Layer could not
        // tell them apart and their texts would be reported as running together. The frame lets
        // the removal take effect.
        At("PopupCanvas/PopupLeaders").Destroy();
        Frame();
    }
}

// Both items of the offer are laid out alike: each boost in both.
TEST_P(TextFitTest, TheBoostOfferWithEachBoost) {
    for (Boost* boost : GetGame().Get<BoostFactory>().Boosts()) {
        // The same boost fills both places, so each text is tried in both without going through
        // all pairs.
        PopupFactory::Instance()->Boost(*boost, *boost);
        EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << boost->Data().Description;
        At("PopupCanvas/PopupBoost").Destroy();
        Frame();
    }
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
    // Counting upwards relies on Destroy leaving a child in the list until the next frame. If it
    // left at once, the children behind it would move up and every second one would be skipped.
    for (std::size_t i = 0; i < layer.ChildCount(); ++i) {
        layer.Child(i).Destroy();  // the reward popups of the grants
    }
    Frame();
    // A press that missed would leave the panel closed, and the row checks would pass without
    // having looked at a single row.
    ASSERT_NE(Press("GameCanvas/BottomBar/ToolsBtn"), nullptr);
    ASSERT_TRUE(Visible("GameCanvas/Ui/Panel/ToolsPanel"));
    auto& panel = *At("GameCanvas/Ui/Panel/ToolsPanel/Content").GetComponent<ToolsPanel>();
    for (std::int32_t row = 0; row < 8; ++row) {
        panel.SetPosYContent(row);
        EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "row " << row;
        // A text shortened with an ellipsis does fit its node, so Overflowing has nothing to say
        // about it. Only this check shows that words were lost.
        EXPECT_EQ(Cut("GameCanvas/Ui/Panel/ToolsPanel"), std::vector<std::string>{})
            << "row " << row;
    }
    for (Equipment* piece : pieces) {
        PopupFactory::Instance()->EquipmentUse(*piece);
        EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << piece->Data().Name;
        EXPECT_EQ(Cut("PopupCanvas/PopupEquipmentUse"), std::vector<std::string>{})
            << piece->Data().Name;
        // Removed before the next piece, so that only one popup of this name is open while texts
        // are compared.
        At("PopupCanvas/PopupEquipmentUse").Destroy();
        Frame();
    }
}

TEST_P(TextFitTest, TheToolsPanelToItsLastRow) {
    Press("GameCanvas/BottomBar/ToolsBtn");
    auto& panel = *At("GameCanvas/Ui/Panel/ToolsPanel/Content").GetComponent<ToolsPanel>();
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
    const engine::Node& list = At("GameCanvas/Ui/Panel/ToolsPanel/Content/Viewport/List");
    // Rows count from zero, so the last is the child count less one. The check above covers the
    // panel as it opens.
    panel.SetPosYContent(static_cast<std::int32_t>(list.ChildCount()) - 1);
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
}

// Every language the settings offer.
std::vector<const char*> ShippedLanguages() {
    // Read from the popup's own table, so a language added there is tested without a change here.
    std::vector<const char*> names;
    for (const auto& [language, key] : PopupLanguage::kLanguages) {
        names.push_back(language);
    }
    return names;
}

// The language becomes part of the test's name, which GoogleTest limits to letters, digits and
// underscores and requires to be unique. A language name with a space or hyphen would need
// converting here.
INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::ValuesIn(ShippedLanguages()),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace deepvein
