/*
 * Drives the quest panel inside the running game scene: tests press nodes by path, run frames and
 * read back texts, sprites and visibility, while the quest is set directly through the game's
 * Quest object. Most tests open the panel, generate a quest of a chosen kind and compare what is
 * shown with the quest's own numbers. Others follow the start button to a panel or to the hint
 * bar, the claim and video buttons to the reward, and the skip popup to its gem and video paths. A
 * video is loaded before its button is pressed, then ended by hand as completed or failed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/DrawListBuilder.h"
#include "engine/render/DrawListQuery.h"
#include "engine/render/FixedAdvanceTextMeasure.h"
#include "engine/ui/Image.h"
#include "framework/format/FormateBigNums.h"
#include "framework/localization/Localization.h"
#include "game/audio/GameSounds.h"
#include "game/boosts/BoostFactory.h"
#include "game/core/Gem.h"
#include "game/core/Gold.h"
#include "game/equipment/EquipmentFactory.h"
#include "game/miners/MinersFactory.h"
#include "game/popups/PopupFactory.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestPanel.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/PanelController.h"
#include "tests/game/support/AdsTestKit.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

constexpr const char* kPanel = "GameCanvas/Ui/Panel/QuestPanel";
// Ends in a slash, as kSkip does, so child names are appended bare; kHint has none, so parts added
// to it start with "/".
constexpr const char* kContent = "GameCanvas/Ui/Panel/QuestPanel/Content/";
constexpr const char* kHint = "GameCanvas/Ui/QuestHint/QuestCompleteBar";
constexpr const char* kSkip = "PopupCanvas/PopupSkipQuest/Window/";

std::string In(const char* base, const char* part) {
    return std::string(base) + part;
}

class QuestPanelTest : public testing::GameSceneFixture {
protected:
    Quest& GetQuest() { return GetGame().Get<Quest>(); }
    // Goes through the bottom bar button as a player would, and runs a frame so the panel can be
    // read afterwards.
    void OpenPanel() {
        Press("GameCanvas/BottomBar/QuestBtn");
        Frame();
    }
    // A fresh quest of `condition`, made complete when asked.
    void NewQuest(EnumQuestCondition condition, bool complete = false) {
        GetQuest().GenerateNewQuest(condition);
        if (complete) {
            // Completion is forced through the saved form instead of by playing: progress is set
            // equal to the target and the reward is pinned to 4 gems, so tests can work out exact
            // amounts despite the random draw.
            protocol::CurrentQuestSync done = GetQuest().Sync();
            done.Done = done.NeedDone;
            done.Reward = static_cast<std::int32_t>(EnumQuestReward::Gems);
            done.RewardCount = BigValue(4).ToStruct();
            GetQuest().Initialize(done);
            // On a Taps quest this tap also counts, so progress ends one past the target.
            GetQuest().AddTap();  // any progress event refreshes the panel
        }
    }
    std::int32_t Gems() { return GetGame().Get<Gem>().Amount(); }
};

TEST_F(QuestPanelTest, ThePanelMirrorsTheQuestAndNeverShowsMoreThanTheTarget) {
    OpenPanel();
    NewQuest(EnumQuestCondition::Taps);
    // The target is drawn at random, so the expected texts are built from the quest's own value in
    // the panel's number format.
    const std::string need = FormateBigNums::GetFormate(GetQuest().NeedDone());
    EXPECT_EQ(TextAt(In(kContent, "Card/Description")), "Tap the ore " + need + " times");
    EXPECT_EQ(TextAt(In(kContent, "Card/Done")), "Done\n0/" + need);
    EXPECT_EQ(At(In(kContent, "Card/QuestIcon")).GetComponent<engine::Image>()->Sprite(),
              "icons/ore.svg");
    EXPECT_TRUE(Visible(In(kContent, "StartBtn")));
    EXPECT_FALSE(Visible(In(kContent, "ClaimBtn")));
    EXPECT_FALSE(Visible(In(kContent, "AdsBtn")));
    EXPECT_FALSE(Visible("GameCanvas/BottomBar/QuestBtn/QuestNotification"));

    // Five taps more than needed: with a target of 20, 25 taps are sent and the card must still
    // read 20/20.
    const int over = static_cast<int>(GetQuest().NeedDone().ToDouble()) + 5;
    for (int i = 0; i < over; ++i) {
        GetQuest().AddTap();
    }
    Frame();
    EXPECT_EQ(TextAt(In(kContent, "Card/Done")), "Done\n" + need + "/" + need);
    EXPECT_FALSE(Visible(In(kContent, "StartBtn")));
    EXPECT_TRUE(Visible(In(kContent, "ClaimBtn")));
    EXPECT_TRUE(Visible(In(kContent, "AdsBtn")));
    EXPECT_TRUE(Visible("GameCanvas/BottomBar/QuestBtn/QuestNotification"));
}

TEST_F(QuestPanelTest, AMinerQuestNamesTheMinerAndShowsItsPicture) {
    auto& miners = GetGame().Get<MinersFactory>();
    miners.Miners()[0]->Add(1);
    OpenPanel();
    NewQuest(EnumQuestCondition::BuyMiner);
    // Which miner is wanted is drawn when the quest is generated, so the name and picture are
    // looked up through the quest's miner index instead of being assumed.
    const auto& target =
        miners.Miners()[static_cast<std::size_t>(GetQuest().ConditionMinerId())]->Data();
    const std::string need = FormateBigNums::GetFormate(GetQuest().NeedDone());
    EXPECT_EQ(TextAt(In(kContent, "Card/Description")),
              "Buy " + need + " levels of " + GetGame().Lang().GetLocalized(target.Name));
    EXPECT_EQ(At(In(kContent, "Card/QuestIcon")).GetComponent<engine::Image>()->Sprite(),
              target.Icon);
}

TEST_F(QuestPanelTest, ALanguageChangeRetextsThePanelButKeepsItsPictures) {
    OpenPanel();
    NewQuest(EnumQuestCondition::Taps);
    auto* icon = At(In(kContent, "Card/QuestIcon")).GetComponent<engine::Image>();
    icon->SetSprite("icons/not-refreshed.svg");  // so a refresh of the pictures would show
    GetGame().Lang().SetLanguage("German");
    Frame();
    // rfind with position 0 can only match at the very start, so a result of 0 means the text
    // begins with the German word.
    EXPECT_EQ(TextAt(In(kContent, "Card/Description")).rfind("Tippe ", 0), 0u);
    EXPECT_EQ(icon->Sprite(), "icons/not-refreshed.svg");
}

TEST_F(QuestPanelTest, TheRunningSafeMultipliesTheShownRewardAndSaysBy) {
    OpenPanel();
    NewQuest(EnumQuestCondition::Taps, true);
    EXPECT_EQ(TextAt(In(kContent, "Reward/RewardCount")), "4");
    EXPECT_EQ(TextAt(In(kContent, "Reward/RewardBonus")), "");
    Equipment& safe = GetGame().Get<EquipmentFactory>().Safe();
    // No frame runs before the texts are read, so switching the safe on has to refresh the panel
    // at once. With a bonus of 3 the count reads 12 and the suffix " (x3)".
    safe.AddWrapper(60, "", false);
    EXPECT_EQ(TextAt(In(kContent, "Reward/RewardCount")), std::to_string(4 * safe.Bonus()));
    EXPECT_EQ(TextAt(In(kContent, "Reward/RewardBonus")),
              " (x" + std::to_string(safe.Bonus()) + ")");
}

// One kind of quest and the place its start button should lead to.
struct StartCase {
    const char* name;
    EnumQuestCondition condition;
    const char* opens;  // the panel shown afterwards, or null for the hint bar
};

class QuestStart : public QuestPanelTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(QuestStart, TheStartButtonLeadsWhereTheQuestIsDone) {
    GetGame().Get<MinersFactory>().Miners()[0]->Add(1);
    OpenPanel();
    NewQuest(GetParam().condition);
    Press(In(kContent, "StartBtn"));
    Frame();
    // Starting closes the quest panel for every kind, whether another panel or the hint follows.
    EXPECT_FALSE(Visible(kPanel));
    if (GetParam().opens != nullptr) {
        EXPECT_TRUE(Visible(GetParam().opens));
        EXPECT_FALSE(Visible(kHint));
        // Kinds that open a panel are finished here; the rest of the test concerns the hint bar
        // alone.
        return;
    }
    ASSERT_TRUE(Visible(kHint));
    EXPECT_EQ(At(In(kHint, "/Icon")).GetComponent<engine::Image>()->Sprite(),
              GetQuest().ConditionData().Icon);
    const std::string text = TextAt(In(kHint, "/Description"));
    // The quest is new and has no progress, so what is left equals the whole target.
    const std::string left = FormateBigNums::GetFormate(GetQuest().NeedDone());
    switch (GetParam().condition) {
        case EnumQuestCondition::MineGold:
            EXPECT_EQ(text, "Mine " + left + " more gold by tapping the ore");
            break;
        case EnumQuestCondition::Taps:
            EXPECT_EQ(text, "Tap the ore " + left + " more times");
            break;
        case EnumQuestCondition::CatchGolds:
            // This hint counts the taps until gold next falls, which the boost factory knows, and
            // not the quest's own target.
            EXPECT_EQ(text, "Falling gold in " +
                                std::to_string(GetGame().Get<BoostFactory>().GetLeftTapBonus()) +
                                " taps: catch it with a tap");
            break;
        // Among the kinds listed without a panel, only ActivateBoost reaches this branch.
        default:
            EXPECT_EQ(text, "Wait for a boost offer and activate it");
    }
    // The next tap on the ore puts the hint away.
    Press("GameCanvas/Ore");
    EXPECT_FALSE(Visible(kHint));
}

// BuyPickaxe and ActivateEquipment share the tools panel, and the kinds with a null panel must
// show the hint. The closing lambda names each instance; GoogleTest requires those names to be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Conditions, QuestStart,
    ::testing::Values(
        StartCase{"MineGold", EnumQuestCondition::MineGold, nullptr},
        StartCase{"Taps", EnumQuestCondition::Taps, nullptr},
        StartCase{"BuyPickaxe", EnumQuestCondition::BuyPickaxe, "GameCanvas/Ui/Panel/ToolsPanel"},
        StartCase{"BuyMiner", EnumQuestCondition::BuyMiner, "GameCanvas/Ui/Panel/MinersPanel"},
        StartCase{"ActivateEquipment", EnumQuestCondition::ActivateEquipment,
                  "GameCanvas/Ui/Panel/ToolsPanel"},
        StartCase{"ActivateBoost", EnumQuestCondition::ActivateBoost, nullptr},
        StartCase{"CatchGolds", EnumQuestCondition::CatchGolds, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestPanelTest, AHintHiddenWithTheInterfaceStaysHiddenWhenItReturns) {
    OpenPanel();
    NewQuest(EnumQuestCondition::Taps);
    Press(In(kContent, "StartBtn"));
    // Checked before the interface is hidden, since a hint that never appeared would let the last
    // expectation pass for nothing.
    ASSERT_TRUE(Visible(kHint));
    auto& canvas = *At("GameCanvas").GetComponent<GameCanvas>();
    canvas.SwitchBtns(false);  // while tap bonuses fall
    Frame();
    canvas.SwitchBtns(true);
    Frame();
    EXPECT_FALSE(Visible(kHint));
}

// The hint waits for the next ore tap; a panel opened meanwhile is drawn over it, header and all.
TEST_F(QuestPanelTest, AWaitingHintLiesUnderAnyPanelOpenedBeforeTheNextTap) {
    // The quest panel is in the list as well: the start button closes it, and it is then opened
    // again over the hint.
    for (const char* name : {"ToolsPanel", "MinersPanel", "ShopPanel", "QuestPanel"}) {
        SCOPED_TRACE(name);
        OpenPanel();
        NewQuest(EnumQuestCondition::Taps);
        Press(In(kContent, "StartBtn"));
        Frame();
        ASSERT_TRUE(Visible(kHint));
        const std::string panel = std::string("GameCanvas/Ui/Panel/") + name;
        // Opened through the controller, without a tap on the ore, so the hint has no reason to go
        // away.
        At("GameCanvas/Ui/Panel").GetComponent<PanelController>()->OpenPanel(At(panel));
        Frame();
        ASSERT_TRUE(Visible(panel));
        EXPECT_TRUE(Visible(kHint));  // still waiting for the tap, only covered

        engine::FixedAdvanceTextMeasure measure;
        engine::DrawListBuilder builder(measure);
        engine::DrawList list;
        // Visibility alone cannot tell which of two nodes is in front, so the frame's draw list is
        // built and queried for overlaps with the header.
        builder.Build(GetScene(), 1.0f, list);
        const engine::DrawListQuery query(list);
        const engine::Node& hint = At(kHint);
        int covered = 0;
        for (const engine::DrawOverlap& overlap : query.Overlapping(At(panel + "/Header"), true)) {
            const engine::Node* other = overlap.other->LiveNode();
            bool fromHint = false;
            // Walks from the overlapping node up to the root, so the hint's icon and description
            // count as the hint just as the bar itself does.
            for (const engine::Node* node = other; node != nullptr; node = node->Parent()) {
                fromHint = fromHint || node == &hint;
            }
            // Overlapping is expected; only a part of the hint drawn on top of the header fails.
            EXPECT_FALSE(fromHint && overlap.otherOnTop) << other->Path() << " over the header";
            covered += fromHint ? 1 : 0;
        }
        // Without at least one overlap the loop above would prove nothing, for instance after a
        // layout change that moved the hint elsewhere.
        EXPECT_GT(covered, 0) << "the hint no longer lies where the header is";

        At("GameCanvas/Ui/Panel").GetComponent<PanelController>()->ClosePanel(At(panel));
        // Closing the panel must leave the hint waiting; the ore tap then removes it, which also
        // gives the next round a clean start.
        EXPECT_TRUE(Visible(kHint));
        Press("GameCanvas/Ore");
        EXPECT_FALSE(Visible(kHint));
    }
}

TEST_F(QuestPanelTest, ClaimingAnIncompleteQuestIsRefusedWithASound) {
    NewQuest(EnumQuestCondition::Taps);
    // Keeps the whole saved form, so the comparison at the end covers kind, target, progress and
    // reward together.
    const protocol::CurrentQuestSync before = GetQuest().Sync();
    Mark();
    // The claim button is hidden then; the operation bound to it still refuses.
    auto* panel = At(kContent).GetComponent<QuestPanel>();
    ASSERT_NE(panel, nullptr);
    panel->ClaimReward(1);
    EXPECT_EQ(LastEffect(), GameClip::kPurchaseFail);
    EXPECT_EQ(GetQuest().Sync(), before);
}

TEST_F(QuestPanelTest, TheClaimButtonGrantsOnceAndShowsTheNextQuest) {
    OpenPanel();
    NewQuest(EnumQuestCondition::Taps, true);
    const std::int32_t gems = Gems();
    Press(In(kContent, "ClaimBtn"));
    Frame();
    // The pinned 4 gems times the game's own claim multiplier: with a multiplier of 2 the balance
    // grows by 8.
    EXPECT_EQ(Gems(), gems + 4 * GetQuest().Catalogue().ClaimMultiplier);
    // A new quest is of another kind than the last, so leaving Taps shows that the claimed quest
    // was replaced.
    EXPECT_NE(GetQuest().Condition(), EnumQuestCondition::Taps);
    EXPECT_TRUE(Visible(In(kContent, "StartBtn")));
    EXPECT_FALSE(Visible("GameCanvas/BottomBar/QuestBtn/QuestNotification"));
}

TEST_F(QuestPanelTest, AWatchedVideoClaimsTimesTheAdsMultiplierAndAFailedOneNothing) {
    testing::LoadVideos();
    OpenPanel();
    NewQuest(EnumQuestCondition::Taps, true);
    const std::int32_t gems = Gems();
    Press(In(kContent, "AdsBtn"));
    // Placed between the press and the failure, so the sound checked next belongs to the failed
    // video.
    Mark();
    testing::FailShownVideo();
    EXPECT_EQ(LastEffect(), GameClip::kPurchaseFail);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(GetQuest().Condition(), EnumQuestCondition::Taps);

    // The failure left the quest complete and unclaimed, so a newly loaded video can claim the
    // same reward.
    testing::LoadVideos();
    Frame();
    Press(In(kContent, "AdsBtn"));
    testing::CompleteShownVideo();
    EXPECT_EQ(Gems(), gems + 4 * GetQuest().Catalogue().AdsMultiplier);
    EXPECT_NE(GetQuest().Condition(), EnumQuestCondition::Taps);
}

// Adds the skip popup to the panel fixture, with one check for a quest that was replaced and one
// for a quest left as it was.
class QuestSkipTest : public QuestPanelTest {
protected:
    void OpenSkip() {
        OpenPanel();
        NewQuest(EnumQuestCondition::Taps);
        // One tap of progress tells an untouched quest from a fresh one: ExpectKept() wants
        // exactly 1, ExpectSkipped() wants zero.
        GetQuest().AddTap();
        Press(In(kContent, "SkipBtn"));
        Frame();
        ASSERT_TRUE(Visible("PopupCanvas/PopupSkipQuest"));
    }
    void ExpectSkipped() {
        EXPECT_NE(GetQuest().Condition(), EnumQuestCondition::Taps);
        EXPECT_TRUE(GetQuest().Done().IsZero());
        // The quest changes at once, but the popup is only expected to be gone after a frame.
        Frame();
        EXPECT_FALSE(Visible("PopupCanvas/PopupSkipQuest"));
    }
    void ExpectKept() {
        EXPECT_EQ(GetQuest().Condition(), EnumQuestCondition::Taps);
        EXPECT_EQ(GetQuest().Done(), BigValue(1));
        Frame();
        EXPECT_TRUE(Visible("PopupCanvas/PopupSkipQuest"));
    }
};

TEST_F(QuestSkipTest, TheVideoButtonShowsItsIconAndNoCaption) {
    // Loaded before the popup opens, so the button shows the video icon and not the loading one.
    testing::LoadVideos();
    OpenSkip();
    EXPECT_EQ(TextAt(In(kSkip, "AdBtn/Label")), "");
    ASSERT_TRUE(Visible(In(kSkip, "AdBtn/IconAd")));
    EXPECT_FALSE(Visible(In(kSkip, "AdBtn/IconLoad")));
    const engine::Rect icon = At(In(kSkip, "AdBtn/IconAd")).WorldRect();
    const engine::Rect button = At(In(kSkip, "AdBtn")).WorldRect();
    EXPECT_GE(icon.height, 32.0f);
    EXPECT_GE(icon.x, button.x);
    EXPECT_LE(icon.x + icon.width, button.x + button.width);
}

TEST_F(QuestSkipTest, GemsPayForASkipToAnotherKind) {
    const std::int32_t cost = GetQuest().Catalogue().SkipGemCost;
    // One gem more than the price: at a cost of 10 the player holds 11 and keeps 1. The exact
    // check on the remainder relies on a new player starting with no gems.
    GetGame().Get<Gem>().Add(cost + 1);
    OpenSkip();
    Press(In(kSkip, "GemBtn"));
    EXPECT_EQ(Gems(), 1);
    ExpectSkipped();
}

TEST_F(QuestSkipTest, TooFewGemsRefuseKeepThePopupAndOfferTheGemShop) {
    // No gems are added first, so the balance is below the price.
    OpenSkip();
    Mark();
    Press(In(kSkip, "GemBtn"));
    EXPECT_EQ(LastEffect(), GameClip::kPurchaseFail);
    ExpectKept();
    // The gem shop opens in addition to the skip popup, which ExpectKept() has just found still
    // open.
    EXPECT_TRUE(Visible("PopupCanvas/PopupGemShop"));
}

TEST_F(QuestSkipTest, AWatchedVideoSkipsAndAFailedOneKeepsTheQuest) {
    testing::LoadVideos();
    OpenSkip();
    Press(In(kSkip, "AdBtn"));
    Mark();
    testing::FailShownVideo();
    EXPECT_EQ(LastEffect(), GameClip::kPurchaseFail);
    ExpectKept();

    // The failed video leaves the popup open, so the second attempt presses the same button
    // without opening it again.
    testing::LoadVideos();
    Frame();
    Press(In(kSkip, "AdBtn"));
    testing::CompleteShownVideo();
    ExpectSkipped();
}

}  // namespace
}  // namespace deepvein
