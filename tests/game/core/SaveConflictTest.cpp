/*
 * Sets up two diverging saves of one account and tests both answers to the conflict popup. SetUp
 * starts the game, saves once, writes another device's document straight into the backend's
 * storage, then saves again so that the backend refuses and the popup opens. Each test begins with
 * that popup open and either reads it, loads the cloud's document or keeps this device's.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/SyncDataHolder.h"
#include "game/popups/PopupSaveConflict.h"
#include "protocol/PlayerDocumentJson.h"
#include "server/storage/Storage.h"
#include "tests/game/core/StartupRig.h"

namespace deepvein {
namespace {

using testing::StartupRig;

// One account played on two devices: this game, and another that saved after it.
class SaveConflictTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig_.Launch();
        ASSERT_TRUE(rig_.PumpUntil([&] { return rig_.Started(); }));
        uid_ = rig_.SignedInUid();
        // The first save gives the backend a document from this device, which the other device's
        // save then overtakes.
        PauseAndResume();
        ASSERT_TRUE(rig_.Stored(uid_).has_value());

        protocol::PlayerDocument other;
        other.System.PlayerName = "OtherDevice";
        other.Statistic.TotalMinedGold = {2.5, 12};
        other.Statistic.PlayTime = 3 * 3600 + 120;
        other.Resources.Gem = 40;
        server::SaveRequest save;
        save.Uid = uid_;
        save.Text = protocol::EncodePlayerDocument(other).dump();
        // The request names no earlier save that it builds on, so it is forced in.
        save.Force = true;
        ASSERT_TRUE(rig_.Backend().GetStorage().SaveDocument(save).Stored);

        // This device saves again, from behind.
        PauseAndResume();
        ASSERT_TRUE(rig_.PumpUntil([&] { return Popup() != nullptr; }));
    }
    void PauseAndResume() {
        rig_.GetEngine().Pause();
        // The result is not checked here; SetUp looks for the stored document and for the popup
        // itself.
        rig_.SettleSavesWhilePaused(2.0);
        rig_.GetEngine().Resume();
        rig_.Pump(0.1);
    }
    engine::Node* Popup() {
        return rig_.GetEngine().GetScene().Find("PopupCanvas/PopupSaveConflict");
    }
    // The path is relative to the popup. Popup, node and Text must all exist, as nothing here
    // checks for null.
    std::string Shown(const std::string& path) {
        return Popup()->Find(path)->GetComponent<engine::Text>()->DisplayedText();
    }
    // Looks the game up on each call, because loading the cloud replaces the root.
    protocol::PlayerDocument Now() {
        return Game::Instance()->GetNode().GetComponent<SyncDataHolder>()->Data().GetSync();
    }

    StartupRig rig_;
    std::string uid_;
};

TEST_F(SaveConflictTest, TheRefusedSaveAsksWithBothSidesProgress) {
    EXPECT_TRUE(rig_.Log().Contains("[Warning]: Save refused: the cloud holds a newer save"));
    EXPECT_EQ(Shown("Window/Device/Gold"), "0");
    // Mantissa 2.5 with exponent 12 is 2.5 trillion, shown as 2.50T.
    EXPECT_EQ(Shown("Window/Cloud/Gold"), "2.50T");
    // The play time was 3 * 3600 + 120 = 10920 seconds, which is 3 hours and 2 minutes.
    EXPECT_EQ(Shown("Window/Cloud/PlayTime"), "0d 03h 02m");
    EXPECT_NE(Shown("Window/Device/LastSave"), "-");
}

TEST_F(SaveConflictTest, LoadingTheCloudStartsOverFromItsDocument) {
    ASSERT_TRUE(rig_.Press("PopupCanvas/PopupSaveConflict/Window/LoadCloudBtn"));
    ASSERT_TRUE(rig_.PumpUntil([&] {
        // While the scene is rebuilt there may be no game, or one without its data yet. The player
        // name then tells the new run from the old one.
        const Game* game = Game::Instance();
        return game != nullptr && game->GetNode().GetComponent<SyncDataHolder>() != nullptr &&
               game->PlayerName() == "OtherDevice";
    }));
    EXPECT_EQ(Now().Resources.Gem, 40);
    EXPECT_EQ(Now().Statistic.PlayTime, 3 * 3600 + 120);
}

TEST_F(SaveConflictTest, KeepingThisDeviceForcesItsNextSave) {
    const auto cloud = rig_.Stored(uid_);
    ASSERT_TRUE(rig_.Press("PopupCanvas/PopupSaveConflict/Window/KeepDeviceBtn"));
    PauseAndResume();
    // Waits for a higher sequence than before the press; without that, the other device's document
    // could be read back.
    ASSERT_TRUE(rig_.PumpUntil([&] { return rig_.Stored(uid_)->Sequence > cloud->Sequence; }));
    const auto stored =
        protocol::DecodePlayerDocument(nlohmann::json::parse(rig_.Stored(uid_)->Text));
    ASSERT_TRUE(stored.Ok());
    EXPECT_EQ(stored.Value().System.PlayerName, Game::Instance()->PlayerName());
    // The other device had 40 gems. Zero shows that its document was replaced as a whole and not
    // merged.
    EXPECT_EQ(stored.Value().Resources.Gem, 0);
}

}  // namespace
}  // namespace deepvein
