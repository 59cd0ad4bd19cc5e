/*
 * Checks what becomes of a stored player document when it is loaded into a running game and saved
 * again. Most tests fill in a few fields, send the document through RoundTrip, which applies it
 * and at once asks for the next save, and compare the two. This covers values moved from older
 * fields to newer ones, sections no component takes, values out of range, and the defaults of a
 * new player. Game and SyncData live through a whole test, so a second round trip starts from what
 * the first one left.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "framework/server/IServer.h"
#include "game/core/DocumentHandover.h"
#include "game/core/SyncData.h"
#include "game/miners/MinersFactory.h"
#include "game/tools/pickaxes/PickaxeFactory.h"
#include "protocol/PlayerDocumentRanges.h"
#include "tests/game/core/SyncFixture.h"

namespace deepvein {
namespace {

using protocol::PlayerDocument;

// Sets the gold in both places at once, as text in the older Game section and as a number in
// Resources, so a test can see which one is taken.
PlayerDocument WithGold(protocol::OptionalString older, BigDoubleStruct resources) {
    PlayerDocument document;
    document.Game.Gold = std::move(older);
    document.Resources.Gold = resources;
    return document;
}

TEST(DocumentHandoverClock, TheOlderClockWinsWhenSet) {
    struct Case {
        std::int64_t older;
        std::int64_t system;
        std::int64_t expected;
    };
    // Zero means not set. With 0 and 1000 the system clock is used; with 500 and 1000 the older
    // one wins although it is smaller; with neither set the result is 0.
    for (const Case& c : std::vector<Case>{{0, 1000, 1000}, {500, 1000, 500}, {0, 0, 0}}) {
        PlayerDocument document;
        document.Game.LocalTime = c.older;
        document.System.LocalTime = c.system;
        EXPECT_EQ(DocumentHandover::SavedClock(document), c.expected)
            << c.older << " / " << c.system;
    }
}

class DocumentHandoverTest : public testing::SyncFixture {
protected:
    // Hands `loaded` over, then saves: what the next save would write.
    PlayerDocument RoundTrip(const PlayerDocument& loaded) {
        // The same `_save` goes into Apply and answers GetSync. Sections that the game has no
        // component for reach the next save through it, so a fresh SyncData for the second step
        // would lose them.
        DocumentHandover::Apply(loaded, GetGame(), _save);
        return _save.GetSync();
    }

    SyncData _save;
};

TEST_F(DocumentHandoverTest, TheOlderGoldTextIsSavedAsResourcesAndTheGameSectionEmpty) {
    PlayerDocument loaded = WithGold("1.5E+25", {3, 0});
    loaded.Game.Gem = 12;
    loaded.Game.LocalTime = 77;
    const PlayerDocument saved = RoundTrip(loaded);
    // The text wins over the 3 in Resources and is split into mantissa 1.5 and exponent 25.
    EXPECT_EQ(saved.Resources.Gold, (BigDoubleStruct{1.5, 25}));
    EXPECT_EQ(saved.Resources.Gem, 12);
    // Since an older field is preferred whenever it is set, one left in the save would override
    // the newer value at the next load. The clock of 77 has to go as well as the gold and gems.
    EXPECT_EQ(saved.Game, protocol::GameSync{});
}

TEST_F(DocumentHandoverTest, SectionsWithoutTheirComponentsAreWrittenBackAsStored) {
    // The sections get values other than a fresh document's, so a section reset on the way would
    // show.
    PlayerDocument loaded;
    loaded.Equipment.Helmet.Timer = 300;
    loaded.Boost = {41, 2};
    loaded.CurrentQuest.Condition = 7;
    loaded.CurrentQuest.NeedDone = {2, 4};
    loaded.Bonuses.Discord.Done = true;
    loaded.Tutorial.QuestBtn = true;
    loaded.Statistic.Taps = 1234;
    loaded.Statistic.TotalMinedGold = {4.5, 30};
    const PlayerDocument saved = RoundTrip(loaded);
    EXPECT_EQ(saved.Equipment, loaded.Equipment);
    EXPECT_EQ(saved.Boost, loaded.Boost);
    EXPECT_EQ(saved.CurrentQuest, loaded.CurrentQuest);
    EXPECT_EQ(saved.Bonuses, loaded.Bonuses);
    EXPECT_EQ(saved.Tutorial, loaded.Tutorial);
    EXPECT_EQ(saved.Statistic, loaded.Statistic);
}

// Whether a feature takes the section or it is only kept, what no game can hold is played and
// saved within range, so the next save passes the server's check.
TEST_F(DocumentHandoverTest, ImpossibleStoredValuesAreSavedWithinTheirRange) {
    PlayerDocument loaded;
    // Gold of -2.5e4 and -1000 gems, both of which end as 0.
    loaded.Resources = {{-2.5, 4}, -1000};
    loaded.Equipment.Helmet.Timer = -300;
    loaded.Boost = {-1, 2};
    loaded.Statistic.Taps = -5;
    loaded.Statistic.MaxMinedPerTap = {1.0, std::numeric_limits<std::int64_t>::max()};
    const PlayerDocument saved = RoundTrip(loaded);
    EXPECT_EQ(saved.Resources, protocol::ResourcesSync{});
    EXPECT_EQ(saved.Equipment.Helmet.Timer, 0);
    // Only the impossible field is corrected; the 2 beside it is kept.
    EXPECT_EQ(saved.Boost, (protocol::BoostSync{0, 2}));
    EXPECT_EQ(saved.Statistic.Taps, 0);
    // An exponent at the top of the integer range isn't cut down to the largest allowed one: the
    // whole number becomes zero.
    EXPECT_EQ(saved.Statistic.MaxMinedPerTap, BigDoubleStruct{});
    EXPECT_TRUE(protocol::CheckPlayerDocumentRanges(saved).Ok());
}

TEST_F(DocumentHandoverTest, PickaxeAndMinerLevelsLoadWithTheirDefaults) {
    const std::size_t kinds = GetGame().Get<MinersFactory>().Catalogue().Miners.size();
    const std::int32_t pickaxeDefault = GetGame().Get<PickaxeFactory>().Data().DefaultLevel;
    // The first case names three miners, so at least three kinds are needed. The default must be
    // above 0, or a stored pickaxe level of 0 replaced by it would look the same as one left
    // alone.
    ASSERT_GE(kinds, 3u);
    ASSERT_GT(pickaxeDefault, 0);
    struct Case {
        const char* name;
        std::vector<protocol::MinerSync> miners;
        std::int32_t pickaxe;
        std::vector<std::int32_t> expectedHead;  // the first levels; the rest are 0
        std::int32_t expectedPickaxe;
    };
    // A pickaxe level of 0 is replaced by the default, but a miner level of 0 is a real value and
    // stays. Entries beyond the known kinds are dropped. The last case follows one that put every
    // miner at level 2 and still expects zeros, so a load has to replace the former levels and not
    // merge into them.
    const std::vector<Case> cases = {
        {"three miners, pickaxe level 0", {{5}, {3}, {1}}, 0, {5, 3, 1}, pickaxeDefault},
        {"a saved 0 stays 0", {{0}, {7}}, 4, {0, 7}, 4},
        {"more entries than kinds", std::vector<protocol::MinerSync>(kinds + 10, {2}), 17,
         std::vector<std::int32_t>(kinds, 2), 17},
        {"no list", {}, 9, {}, 9},
    };
    for (const Case& c : cases) {
        PlayerDocument loaded;
        loaded.Miners = c.miners;
        loaded.Pickaxe.Level = c.pickaxe;
        const PlayerDocument saved = RoundTrip(loaded);
        // One zero per kind, then the named levels on top: {0, 7} becomes 0, 7, 0 and so on.
        // Comparing whole lists also checks the length.
        std::vector<protocol::MinerSync> expected(kinds, {0});
        for (std::size_t i = 0; i < c.expectedHead.size(); ++i) {
            expected[i].Level = c.expectedHead[i];
        }
        EXPECT_EQ(saved.Miners, expected) << c.name;
        EXPECT_EQ(saved.Pickaxe.Level, c.expectedPickaxe) << c.name;
    }
}

TEST_F(DocumentHandoverTest, ProductionIsWrittenBackAllOnWhateverWasStored) {
    PlayerDocument loaded;
    // Just one of the four is stored as on, yet all come back active.
    loaded.Production.OxygenCylinders.IsActive = true;
    const protocol::ProductionSync saved = RoundTrip(loaded).Production;
    EXPECT_TRUE(saved.DieselGenerator.IsActive);
    EXPECT_TRUE(saved.OxygenCylinders.IsActive);
    EXPECT_TRUE(saved.AdditionalMine.IsActive);
    EXPECT_TRUE(saved.Seismograph.IsActive);
}

TEST_F(DocumentHandoverTest, ANewPlayerGetsTheDefaultsOfEverySection) {
    const PlayerDocument saved = RoundTrip(PlayerDocument{});
    ASSERT_TRUE(saved.System.PlayerName.has_value());
    // regex_match needs the whole name to fit: the prefix and exactly eight letters or digits. The
    // line after it makes sure the game and the save share one generated name.
    EXPECT_TRUE(std::regex_match(*saved.System.PlayerName, std::regex("Player-[A-Za-z0-9]{8}")));
    EXPECT_EQ(GetGame().PlayerName(), *saved.System.PlayerName);
    EXPECT_FALSE(saved.System.Ban);
    EXPECT_EQ(saved.System.Version, "1.2.3");
    EXPECT_EQ(saved.System.Identifier, "com.deepvein.game");
    EXPECT_EQ(saved.System.InstallerName, std::nullopt);  // the platform names no store
    EXPECT_EQ(saved.System.Email, std::nullopt);          // nobody signed in here
    EXPECT_EQ(GetGame().Server().DeltaTime(), 0);
    EXPECT_EQ(saved.Game, protocol::GameSync{});
    EXPECT_EQ(saved.Resources, protocol::ResourcesSync{});
    EXPECT_EQ(saved.Equipment, protocol::EquipmentSync{});
    EXPECT_TRUE(saved.Production.DieselGenerator.IsActive);
    // The pickaxe and every miner kind at the catalogue's new-player levels.
    EXPECT_EQ(saved.Pickaxe.Level, GetGame().Get<PickaxeFactory>().Data().DefaultLevel);
    EXPECT_EQ(saved.Miners, std::vector<protocol::MinerSync>(
                                GetGame().Get<MinersFactory>().Miners().size(), {0}));
    EXPECT_EQ(saved.Bonuses, protocol::BonusesSync{});
    EXPECT_EQ(saved.Tutorial, protocol::TutorialSync{});
    EXPECT_EQ(saved.Statistic, protocol::StatisticSync{});
}

TEST_F(DocumentHandoverTest, AStoredNameIsKeptAndEveryBanIsWrittenFalse) {
    PlayerDocument loaded;
    loaded.System.PlayerName = "Digger";
    loaded.System.Ban = true;
    const PlayerDocument saved = RoundTrip(loaded);
    // An optional without a value never equals a text, so this also fails if the name was dropped.
    EXPECT_EQ(saved.System.PlayerName, "Digger");
    EXPECT_FALSE(saved.System.Ban);
}

TEST_F(DocumentHandoverTest, AnEmptyRenameGeneratesANewName) {
    // A real name is loaded first, so the test shows that an empty one replaces it and doesn't
    // just leave it standing.
    GetGame().LoadPlayerName("Digger");
    GetGame().LoadPlayerName("");
    EXPECT_TRUE(std::regex_match(GetGame().PlayerName(), std::regex("Player-[A-Za-z0-9]{8}")));
}

}  // namespace
}  // namespace deepvein
