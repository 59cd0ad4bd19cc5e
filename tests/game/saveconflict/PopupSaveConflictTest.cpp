/*
 * Opens the save conflict popup with hand-made summaries of the device and the cloud, and reads
 * back the texts it shows for each side. No backend or real save takes part. The popup must be
 * initialized after it is opened, and one frame is run before anything is read.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/popups/PopupFactory.h"
#include "game/saveconflict/PopupSaveConflict.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

class PopupSaveConflictTest : public testing::GameSceneFixture {
protected:
    // Returns the popup's own node, so a test that opens a second popup reads that one and not
    // whichever a scene path would find first.
    engine::Node& Open(const SaveConflict& conflict) {
        PopupSaveConflict& popup = PopupFactory::Instance()->Open<PopupSaveConflict>();
        popup.Initialize(conflict);
        _engine.Frame(1.0 / 60);
        return popup.GetNode();
    }
    static std::string Shown(engine::Node& popup, const std::string& path) {
        return popup.Find(path)->GetComponent<engine::Text>()->DisplayedText();
    }
};

// Statistics nobody has counted yet would read "0" and "0d 00h 00m" on both sides: they are
// left out until either side has them.
TEST_F(PopupSaveConflictTest, ComparesWhatTheDocumentsHoldAndStatisticsOnlyOnceCounted) {
    // Only the device gets a save time, so the cloud's line must show "-" while the device's must
    // not.
    ProgressSummary device;
    device.Gold = {4.5, 3};
    device.Gems = 12;
    device.LastGameTime = {1'700'000'000, 0};
    ProgressSummary cloud;
    cloud.Gold = {2.0, 6};
    cloud.Gems = 3;

    engine::Node& plain = Open({device, cloud});
    EXPECT_EQ(Shown(plain, "Window/Device/Gold"), "4.50K");
    EXPECT_EQ(Shown(plain, "Window/Cloud/Gold"), "2.00M");
    EXPECT_EQ(Shown(plain, "Window/Device/Gems"), "12");
    EXPECT_EQ(Shown(plain, "Window/Cloud/Gems"), "3");
    EXPECT_NE(Shown(plain, "Window/Device/LastSave"), "-");
    EXPECT_EQ(Shown(plain, "Window/Cloud/LastSave"), "-");
    EXPECT_FALSE(plain.Find("Window/Device/Statistics")->ActiveInHierarchy());
    EXPECT_FALSE(plain.Find("Window/Cloud/Statistics")->ActiveInHierarchy());

    // A count on the cloud alone is enough to show the block on the device side too. The 90
    // seconds read as "01m": the half minute is dropped, not rounded up.
    cloud.PlayTime = 90;
    engine::Node& counted = Open({device, cloud});
    EXPECT_TRUE(counted.Find("Window/Device/Statistics")->ActiveInHierarchy());
    EXPECT_EQ(Shown(counted, "Window/Cloud/Statistics/PlayTime"), "0d 00h 01m");
}

}  // namespace
}  // namespace deepvein
