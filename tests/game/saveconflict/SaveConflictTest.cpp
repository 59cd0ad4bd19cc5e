/*
 * Plays out a save conflict from end to end, with a running game and a backend. Setup stores one
 * save from this game, replaces it in the backend with a document from another device, then lets
 * this game save again so that it is refused and the conflict popup opens. Every test starts from
 * that open popup and checks what it shows or what one of its two buttons does. The saves must
 * happen in that order, since the refusal depends on the cloud having moved on in between.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/SyncDataHolder.h"
#include "game/saveconflict/PopupSaveConflict.h"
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
        _rig.Launch();
        ASSERT_TRUE(_rig.PumpUntil([&] { return _rig.Started(); }));
        _uid = _rig.SignedInUid();
        // A first save of this device must be in the cloud before the other device's document
        // replaces it.
        PauseAndResume();
        ASSERT_TRUE(_rig.Stored(_uid).has_value());

        protocol::PlayerDocument other;
        other.System.PlayerName = "OtherDevice";
        other.Statistic.TotalMinedGold = {2.5, 12};
        // Three hours and 120 seconds, which the popup shows as "0d 03h 02m".
        other.Statistic.PlayTime = 3 * 3600 + 120;
        other.Resources.Gem = 40;
        other.Resources.Gold = {1.5, 6};
        backend::SaveRequest save;
        save.Uid = _uid;
        save.Text = protocol::EncodePlayerDocument(other).dump();
        // Forced, because this request is written by hand and does not follow on from the save
        // already stored.
        save.Force = true;
        ASSERT_TRUE(_rig.Backend().GetStorage().SaveDocument(save).Stored);

        // This device saves again, from behind.
        PauseAndResume();
        ASSERT_TRUE(_rig.PumpUntil([&] { return Popup() != nullptr; }));
    }
    // Pausing makes the game save. The save is given time to settle while still paused, and the
    // short pump after resuming lets the game handle the outcome.
    void PauseAndResume() {
        _rig.GetEngine().Pause();
        _rig.SettleSavesWhilePaused(2.0);
        _rig.GetEngine().Resume();
        _rig.Pump(0.1);
    }
    // Null until the popup is open. Shown dereferences the result, so it may be called only after
    // the wait that ends SetUp.
    engine::Node* Popup() {
        return _rig.GetEngine().GetScene().Find("PopupCanvas/PopupSaveConflict");
    }
    std::string Shown(const std::string& path) {
        return Popup()->Find(path)->GetComponent<engine::Text>()->DisplayedText();
    }
    // The document the running game holds now, as opposed to the stored one. It needs a game whose
    // data holder already exists.
    protocol::PlayerDocument Now() {
        return Game::Instance()->GetNode().GetComponent<SyncDataHolder>()->Data().GetSync();
    }

    StartupRig _rig;
    std::string _uid;
};

// The amounts differ on each line, so swapped sides would show: the cloud's 1.5 x 10^6 gold reads
// "1.50M" and its 2.5 x 10^12 mined reads "2.50T", against zeros on the device.
TEST_F(SaveConflictTest, TheRefusedSaveAsksWithBothSidesProgress) {
    EXPECT_TRUE(_rig.Log().Contains("[Warning]: Save refused: the cloud holds a newer save"));
    EXPECT_EQ(Shown("Window/Device/Gold"), "0");
    EXPECT_EQ(Shown("Window/Cloud/Gold"), "1.50M");
    EXPECT_EQ(Shown("Window/Device/Gems"), "0");
    EXPECT_EQ(Shown("Window/Cloud/Gems"), "40");
    EXPECT_NE(Shown("Window/Device/LastSave"), "-");
    // The other device counted statistics, so both sides show them.
    EXPECT_TRUE(Popup()->Find("Window/Device/Statistics")->ActiveInHierarchy());
    EXPECT_EQ(Shown("Window/Device/Statistics/TotalMinedGold"), "0");
    EXPECT_EQ(Shown("Window/Cloud/Statistics/TotalMinedGold"), "2.50T");
    EXPECT_EQ(Shown("Window/Cloud/Statistics/PlayTime"), "0d 03h 02m");
}

TEST_F(SaveConflictTest, LoadingTheCloudStartsOverFromItsDocument) {
    ASSERT_TRUE(_rig.Press("PopupCanvas/PopupSaveConflict/Window/LoadCloudBtn"));
    // While the game starts over there may be no Game, or one without its data holder, so both are
    // checked before the name is read. The other device's name marks the moment its document has
    // been loaded.
    ASSERT_TRUE(_rig.PumpUntil([&] {
        const Game* game = Game::Instance();
        return game != nullptr && game->GetNode().GetComponent<SyncDataHolder>() != nullptr &&
               game->PlayerName() == "OtherDevice";
    }));
    EXPECT_EQ(Now().Resources.Gem, 40);
    EXPECT_EQ(Now().Statistic.PlayTime, 3 * 3600 + 120);
}

TEST_F(SaveConflictTest, KeepingThisDeviceForcesItsNextSave) {
    // Taken before the button is pressed, so the wait below can tell a new save from the one
    // already there by its higher sequence.
    const auto cloud = _rig.Stored(_uid);
    ASSERT_TRUE(_rig.Press("PopupCanvas/PopupSaveConflict/Window/KeepDeviceBtn"));
    PauseAndResume();
    ASSERT_TRUE(_rig.PumpUntil([&] { return _rig.Stored(_uid)->Sequence > cloud->Sequence; }));
    const auto stored =
        protocol::DecodePlayerDocument(nlohmann::json::parse(_rig.Stored(_uid)->Text));
    ASSERT_TRUE(stored.Ok());
    EXPECT_EQ(stored.Value().System.PlayerName, Game::Instance()->PlayerName());
    // The other device's document held 40 gems, so 0 shows that this device's progress replaced
    // it.
    EXPECT_EQ(stored.Value().Resources.Gem, 0);
}

}  // namespace
}  // namespace deepvein
