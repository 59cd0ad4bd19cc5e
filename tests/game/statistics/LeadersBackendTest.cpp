// The leaderboard popup against the real backend running in this process: the best players it
// answers, the player's own row and rank, banned players left out, and a failed query shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui/Text.h"
#include "framework/cloud/FirebaseSync.h"
#include "framework/cloud/IDocumentStore.h"
#include "game/core/Game.h"
#include "game/popups/PopupFactory.h"
#include "game/statistics/EnumStatistics.h"
#include "game/statistics/LeadersItem.h"
#include "game/statistics/PopupLeaders.h"
#include "game/statistics/Statistic.h"
#include "protocol/PlayerDocumentJson.h"
#include "tests/game/core/StartupRig.h"

namespace deepvein {
namespace {

constexpr int kOthers = 120;  // more than the board's 100 numbered places
constexpr const char* kLeaders = "PopupCanvas/PopupLeaders/Window/";

std::string Document(const std::string& uid, const std::string& name, std::int64_t taps,
                     bool banned) {
    protocol::PlayerDocument document;
    document.System.Version = "1.0.0";
    document.System.Identifier = "com.deepvein.game";
    document.System.Email = uid + "@example.com";
    document.System.AuthUID = uid;
    document.System.PlayerName = name;
    document.System.Ban = banned;
    document.Statistic.Taps = taps;
    return protocol::EncodePlayerDocument(document).dump();
}

class LeadersBackendTest : public ::testing::Test {
protected:
    // Other players stored before the game starts: "Other <i>" with 1000 + i taps, and one
    // banned player ahead of them all.
    void SetUp() override {
        const auto file = std::filesystem::temp_directory_path() /
                          ("deepvein-leaders-" + std::to_string(::getpid()) + ".jsonl");
        {
            std::ofstream lines(file, std::ios::binary);
            for (int i = 0; i < kOthers; ++i) {
                lines << Document("other" + std::to_string(i), "Other " + std::to_string(i),
                                  1000 + i, false)
                      << "\n";
            }
            lines << Document("banned", "Banned Bob", 99999, true) << "\n";
        }
        _rig.Admin({"import", file.string()});
        std::filesystem::remove(file);
        _rig.StopBackend();  // a running server shows imported players after its next start
        _rig.StartBackend();
        _rig.Launch();
        ASSERT_TRUE(_rig.PumpUntil([&] { return _rig.Started(); }));
    }

    Game& GetGame() { return *Game::Instance(); }
    PopupLeaders* Board() {
        engine::Node* node = _rig.GetEngine().GetScene().Find("PopupCanvas/PopupLeaders");
        return node == nullptr ? nullptr : node->GetComponent<PopupLeaders>();
    }
    bool Visible(const std::string& path) {
        engine::Node* node = _rig.GetEngine().GetScene().Find(path);
        return node != nullptr && node->ActiveInHierarchy();
    }
    std::string Cell(const LeadersItem& item, engine::Text* LeadersItem::Parts::*cell) {
        return (item.GetParts().*cell)->DisplayedText();
    }
    // Saves the player's progress and waits until the backend has it.
    void SaveNow() {
        GetGame().Sync().ManualSave();
        ASSERT_TRUE(_rig.PumpUntil([&] { return GetGame().DB().IsSaveSettled(); }));
    }

    testing::StartupRig _rig;
};

TEST_F(LeadersBackendTest, TheBestPlayersAreNumberedAndThePlayerFollowsWithTheirRank) {
    for (int i = 0; i < 50; ++i) {
        GetGame().Get<Statistic>().AddTap();
    }
    SaveNow();  // the backend ranks the stored 50 taps
    PopupFactory::Instance()->Leaders(EnumStatistics::Taps);
    EXPECT_TRUE(Visible(std::string(kLeaders) + "IconLoad"));  // the network does not block
    ASSERT_TRUE(_rig.PumpUntil([&] { return Board() && !Board()->Items().empty(); }));
    EXPECT_FALSE(Visible(std::string(kLeaders) + "IconLoad"));
    EXPECT_FALSE(Visible(std::string(kLeaders) + "LoadFailed"));

    const auto& items = Board()->Items();
    ASSERT_EQ(items.size(), 101u);  // 100 numbered places and the player's own row
    EXPECT_EQ(Cell(*items[0], &LeadersItem::Parts::pos), "#1");
    EXPECT_EQ(Cell(*items[0], &LeadersItem::Parts::name), "Other 119");  // the banned one is out
    EXPECT_EQ(Cell(*items[0], &LeadersItem::Parts::stat), "1.12K");
    EXPECT_EQ(Cell(*items[99], &LeadersItem::Parts::pos), "#100");
    EXPECT_EQ(Cell(*items[99], &LeadersItem::Parts::name), "Other 20");
    EXPECT_EQ(Cell(*items[100], &LeadersItem::Parts::pos), "#121");
    EXPECT_EQ(Cell(*items[100], &LeadersItem::Parts::name), GetGame().PlayerName());
    EXPECT_EQ(Cell(*items[100], &LeadersItem::Parts::stat), "50");
    for (const LeadersItem* item : items) {
        EXPECT_NE(Cell(*item, &LeadersItem::Parts::name), "Banned Bob");
    }
}

TEST_F(LeadersBackendTest, ALocalValueAheadOfTheStoredOneTakesItsPlace) {
    // Stored with no taps; 1050 counted since, so the player ranks between Other 50 and 49.
    SaveNow();
    for (int i = 0; i < 1050; ++i) {
        GetGame().Get<Statistic>().AddTap();
    }
    PopupFactory::Instance()->Leaders(EnumStatistics::Taps);
    ASSERT_TRUE(_rig.PumpUntil([&] { return Board() && !Board()->Items().empty(); }));
    const auto& items = Board()->Items();
    ASSERT_EQ(items.size(), 100u);  // the row pushed to place 101 is not shown
    EXPECT_EQ(Cell(*items[69], &LeadersItem::Parts::name), "Other 50");
    EXPECT_EQ(Cell(*items[70], &LeadersItem::Parts::pos), "#71");
    EXPECT_EQ(Cell(*items[70], &LeadersItem::Parts::name), GetGame().PlayerName());
    EXPECT_EQ(Cell(*items[71], &LeadersItem::Parts::name), "Other 49");
}

TEST_F(LeadersBackendTest, AFailedQueryIsShownAndThePopupStillCloses) {
    _rig.StopBackend();
    PopupFactory::Instance()->Leaders(EnumStatistics::TotalMinedGold);
    ASSERT_TRUE(
        _rig.PumpUntil([&] { return Visible(std::string(kLeaders) + "LoadFailed"); }, 30.0));
    EXPECT_FALSE(Visible(std::string(kLeaders) + "IconLoad"));
    EXPECT_TRUE(Board()->Items().empty());
    ASSERT_TRUE(_rig.Press(std::string(kLeaders) + "Header/CloseBtn"));
    _rig.Pump(0.05);
    EXPECT_TRUE(_rig.Popups().empty());
}

}  // namespace
}  // namespace deepvein
