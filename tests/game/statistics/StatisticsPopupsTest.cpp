// The statistics, leaderboard and rename popups on the running game, offline: the rows, the ways
// between the popups, and renaming.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/core/Gold.h"
#include "game/core/SyncData.h"
#include "game/kit/Theme.h"
#include "game/popups/PopupFactory.h"
#include "game/statistics/EnumStatistics.h"
#include "game/statistics/PopupLeaders.h"
#include "game/statistics/PopupRename.h"
#include "game/statistics/Statistic.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

// Each prefix ends with a slash, so the name of a child can be appended directly.
constexpr const char* kStatistics = "PopupCanvas/PopupStatistics/Window/";
constexpr const char* kLeaders = "PopupCanvas/PopupLeaders/Window/";
constexpr const char* kRename = "PopupCanvas/PopupRename/Window/";

// Runs with the fixture's defaults, so the player is past the tutorial and the main screen shows.
// The row helpers depend on the numbered node names of the lists, such as StatisticItem0 or
// LeadersItem0.
class StatisticsPopupsTest : public testing::GameSceneFixture {
protected:
    // The open popups, bottom first; closing ones are gone at the end of the frame.
    std::vector<std::string> Popups() {
        Frame();
        std::vector<std::string> names;
        for (const auto& child : At("PopupCanvas").Children()) {
            names.push_back(child->Name());
        }
        return names;
    }
    std::string StatisticRow(int i) {
        return TextAt(std::string(kStatistics) + "Content/Viewport/List/StatisticItem" +
                      std::to_string(i) + "/Name");
    }
    std::string LeadersCell(int row, const char* cell) {
        return TextAt(std::string(kLeaders) + "Content/Viewport/List/LeadersItem" +
                      std::to_string(row) + "/" + cell);
    }
    // A fatal assertion needs a function returning void and leaves only that function. After a
    // failed click the test itself goes on, so later failures may merely follow from the first.
    void Click(const std::string& path) { ASSERT_NE(Press(path), nullptr) << path; }
    PopupFactory& Factory() { return *PopupFactory::Instance(); }
};

TEST_F(StatisticsPopupsTest, TheStatisticsPopupListsTheNameAndTheTenStatisticsInOrder) {
    GetGame().Get<Gold>().AddWrapper(BigValue(1500), false);
    // AddTap counts a tap without paying gold, which is why "Taps" becomes 1 while "Best tap"
    // stays 0.
    GetGame().Get<Statistic>().AddTap();
    Advance(3.0);  // three heartbeats of play time
    Factory().Statistics();
    Frame();
    EXPECT_EQ(TextAt(std::string(kStatistics) + "PlayerName"), GetGame().PlayerName());
    // The position in this list is the number in the row's node name, so a change in the popup's
    // order must be made here too. The three seconds played show as 0d 00h 00m, because the
    // duration goes no finer than minutes.
    const std::vector<std::string> expected = {"Total mined gold: 1.50K",
                                               "Taps: 1",
                                               "Best income per second: 0",
                                               "Best tap: 0",
                                               "Gold showers caught: 0",
                                               "Quests completed: 0",
                                               "Boosts used: 0",
                                               "Equipment used: 0",
                                               "Timer bonuses: 0",
                                               "Play time: \n0d 00h 00m"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(StatisticRow(i), expected[static_cast<std::size_t>(i)]) << i;
    }
}

TEST_F(StatisticsPopupsTest, TheLeadersButtonReplacesTheStatisticsWithTheMinedGoldBoard) {
    Factory().Statistics();
    Frame();
    Click(std::string(kStatistics) + "LeadersBtn");
    // Popups runs a frame before it reads the names, which lets the closing statistics popup
    // disappear. Exactly one name left means it was replaced and not covered.
    EXPECT_EQ(Popups(), std::vector<std::string>{"PopupLeaders"});
    EXPECT_EQ(TextAt(std::string(kLeaders) + "Header/Title"), "TOTAL MINED GOLD");
    // Offline the store knows no other player: the player's own row alone, first.
    EXPECT_FALSE(Visible(std::string(kLeaders) + "IconLoad"));
    EXPECT_EQ(LeadersCell(0, "Pos"), "#1");
    EXPECT_EQ(LeadersCell(0, "Name"), GetGame().PlayerName());
    EXPECT_EQ(At(std::string(kLeaders) + "Content/Viewport/List/LeadersItem0/Name")
                  .GetComponent<engine::Text>()
                  ->GetColor(),
              Theme::kGoldLight);

    Click(std::string(kLeaders) + "StatisticsBtn");
    EXPECT_EQ(Popups(), std::vector<std::string>{"PopupStatistics"});
}

TEST_F(StatisticsPopupsTest, ATabOpensAFreshBoardOfItsStatisticMarked) {
    for (int i = 0; i < 7; ++i) {
        GetGame().Get<Statistic>().AddTap();
    }
    Factory().Leaders(EnumStatistics::TotalMinedGold);
    Frame();
    Click(std::string(kLeaders) + "TabTaps");
    ASSERT_EQ(Popups(), std::vector<std::string>{"PopupLeaders"});
    // Looked up only after the click, since the tab opens a new popup in place of the old one. A
    // pointer taken earlier would refer to the board that has been closed.
    auto* board = At("PopupCanvas/PopupLeaders").GetComponent<PopupLeaders>();
    EXPECT_EQ(board->StatisticType(), EnumStatistics::Taps);
    EXPECT_EQ(TextAt(std::string(kLeaders) + "Header/Title"), "TAPS");
    // The seven taps were never saved by the test, so the row shows the running game's own count.
    EXPECT_EQ(LeadersCell(0, "Stat"), "7");
    EXPECT_EQ(board->Items().size(), 1u);
    auto tabColour = [this](const char* tab) {
        return At(std::string(kLeaders) + tab).GetComponent<engine::Image>()->GetColor();
    };
    // The open statistic's tab has a colour of its own, and the tab the test came from is back to
    // the ordinary button colour.
    EXPECT_EQ(tabColour("TabTaps"), Theme::kGoldDeep);
    EXPECT_EQ(tabColour("TabTotalMinedGold"), Theme::kBlueButton);
}

TEST_F(StatisticsPopupsTest, PlayTimeIsShownAsADurationOnTheBoard) {
    protocol::StatisticSync saved;
    // This is 172800 + 10800 + 240 + 5 = 183845 seconds. The board shows 2d 03h 04m: hours and
    // minutes are padded to two digits and the 5 seconds left over are dropped.
    saved.PlayTime = 2 * 86400 + 3 * 3600 + 4 * 60 + 5;
    GetGame().Get<Statistic>().Initialize(saved);
    Factory().Leaders(EnumStatistics::PlayTime);
    Frame();
    EXPECT_EQ(LeadersCell(0, "Stat"), "2d 03h 04m");
}

TEST_F(StatisticsPopupsTest, RenamingShowsTheNewNameAtOnceAndSavesIt) {
    Factory().Statistics();
    Frame();
    Click(std::string(kStatistics) + "RenameBtn");
    // Unlike the leaderboard, the rename popup opens on top of the statistics, which stay open and
    // must show the new name afterwards.
    ASSERT_EQ(Popups(), (std::vector<std::string>{"PopupStatistics", "PopupRename"}));
    engine::InputField& input =
        *At(std::string(kRename) + "InputName").GetComponent<engine::InputField>();
    EXPECT_EQ(input.Value(), GetGame().PlayerName());

    // The field opens filled with the current name, so it is emptied first to keep the typed text
    // from joining it.
    input.SetValue("");
    input.Type("  Gold\tDigger  ");  // a pasted tab becomes a space, the ends are trimmed
    // Enter confirms and closes the popup, as the confirm button does in the next test.
    input.Press(engine::EditKey::Enter);
    EXPECT_EQ(Popups(), std::vector<std::string>{"PopupStatistics"});
    EXPECT_EQ(GetGame().PlayerName(), "Gold Digger");
    EXPECT_EQ(TextAt(std::string(kStatistics) + "PlayerName"), "Gold Digger");
    // A newly made SyncData already holds the new name, so the next save will contain it without a
    // further step.
    SyncData save;
    EXPECT_EQ(save.GetSync().System.PlayerName, "Gold Digger");
}

TEST_F(StatisticsPopupsTest, RenamingWithABlankNameGivesAGeneratedOne) {
    Factory().Statistics();
    Frame();
    Click(std::string(kStatistics) + "RenameBtn");
    Frame();
    // Three spaces trim down to an empty name, which is replaced by a generated one and not stored
    // as it is.
    At(std::string(kRename) + "InputName").GetComponent<engine::InputField>()->SetValue("   ");
    Click(std::string(kRename) + "ConfirmBtn");
    // regex_match has to match the whole string, so the name is "Player-" and exactly eight
    // letters or digits, with nothing before or after.
    EXPECT_TRUE(std::regex_match(GetGame().PlayerName(), std::regex("Player-[A-Za-z0-9]{8}")))
        << GetGame().PlayerName();
    EXPECT_EQ(TextAt(std::string(kStatistics) + "PlayerName"), GetGame().PlayerName());
}

TEST(PopupRenameClean, ControlCharactersAreDroppedAndTheEndsTrimmed) {
    // The explicit length of 6 keeps the zero byte and the "ie" behind it. Built from the bare
    // literal, the string would end at "Ann".
    EXPECT_EQ(PopupRename::CleanName(std::string("Ann\0ie", 6)), "Annie");
    // Only the escape byte itself is a control character. The "[31m" after it is printable text
    // and stays.
    EXPECT_EQ(PopupRename::CleanName("\x1b[31m Red "), "[31m Red");
    // The delete character, 0x7f, lies above the printable ASCII range and is dropped as well. The
    // spaces around it are then trimmed, which leaves nothing.
    EXPECT_EQ(PopupRename::CleanName(" \x7f "), "");
    // The accented letters are UTF-8 bytes of 0x80 and above, which are negative where char is
    // signed. A plain "less than 0x20" test on char would drop them there, so the check must treat
    // bytes as unsigned.
    EXPECT_EQ(PopupRename::CleanName("Zoë Grün"), "Zoë Grün");
}

}  // namespace
}  // namespace deepvein
