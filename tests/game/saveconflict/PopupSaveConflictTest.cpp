/*
 * Checks how the save conflict popup presents a device save beside a cloud save. Open feeds both
 * summaries into a real popup in the game scene, and Shown reads single labels back. The save time
 * tests add a fixed time zone on top, because the formatted text depends on the process-wide zone
 * setting.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/popups/PopupFactory.h"
#include "game/saveconflict/PopupSaveConflict.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

class PopupSaveConflictTest : public testing::GameSceneFixture {
protected:
    // Initialize supplies the data after the factory has created the popup, and one frame runs
    // before the node is handed out, so the tests read the popup after it has been updated.
    engine::Node& Open(const SaveConflict& conflict) {
        PopupSaveConflict& popup = PopupFactory::Instance()->Open<PopupSaveConflict>();
        popup.Initialize(conflict);
        _engine.Frame(1.0 / 60);
        return popup.GetNode();
    }
    // The path is relative to the given popup, so a test that opens two of them reads the one it
    // means.
    static std::string Shown(engine::Node& popup, const std::string& path) {
        return popup.Find(path)->GetComponent<engine::Text>()->DisplayedText();
    }
};

// Statistics nobody has counted yet would read "0" and "0d 00h 00m" on both sides: they are
// left out until either side has them.
TEST_F(PopupSaveConflictTest, ComparesWhatTheDocumentsHoldAndStatisticsOnlyOnceCounted) {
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
    // The exact text would depend on the machine's time zone, which this fixture leaves alone; the
    // cloud side has no time set and shows a dash.
    EXPECT_NE(Shown(plain, "Window/Device/LastSave"), "-");
    EXPECT_EQ(Shown(plain, "Window/Cloud/LastSave"), "-");
    EXPECT_FALSE(plain.Find("Window/Device/Statistics")->ActiveInHierarchy());
    EXPECT_FALSE(plain.Find("Window/Cloud/Statistics")->ActiveInHierarchy());

    // A count on the cloud side alone brings up the statistics on both sides. The 90 seconds read
    // as 01m, the remaining 30 being dropped.
    cloud.PlayTime = 90;
    engine::Node& counted = Open({device, cloud});
    EXPECT_TRUE(counted.Find("Window/Device/Statistics")->ActiveInHierarchy());
    EXPECT_EQ(Shown(counted, "Window/Cloud/Statistics/PlayTime"), "0d 00h 01m");
}

// Times in UTC, whatever zone the machine is in; the zone is put back afterwards.
class SaveTimeTest : public PopupSaveConflictTest {
protected:
    SaveTimeTest() {
        if (const char* zone = std::getenv("TZ")) {
            // Copied into a string because the pointer from getenv may not survive the setenv that
            // follows.
            _zone = zone;
        }
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    ~SaveTimeTest() override {
        if (_zone) {
            ::setenv("TZ", _zone->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

    // Empty when TZ was not set at all, which the destructor must tell from a zone that was set,
    // so that it unsets the variable again.
    std::optional<std::string> _zone;
};

// 2027-01-02 17:04:31 UTC and moments around it.
constexpr std::int64_t kSaved = 1'798'909'471;
// Going back 17:05:00 from 17:04:31 crosses midnight by 29 seconds, so the two saves lie less than
// 24 hours apart yet on different calendar days.
constexpr std::int64_t kToLastNight = 17 * 3600 + 5 * 60;  // 2027-01-01 23:59:31

TEST_F(SaveTimeTest, TwoSavesInTheSameMinuteShowDifferentTimes) {
    ProgressSummary device;
    device.LastGameTime = {kSaved, 0};
    ProgressSummary cloud;
    cloud.LastGameTime = {kSaved + 20, 0};
    engine::Node& popup = Open({device, cloud});
    EXPECT_EQ(Shown(popup, "Window/Device/LastSave"), "17:04:31");
    EXPECT_EQ(Shown(popup, "Window/Cloud/LastSave"), "17:04:51");
}

TEST_F(SaveTimeTest, TheDateComesFirstWhenTheDaysDifferInThePlayersLanguage) {
    struct Case {
        const char* language;
        std::int64_t time;
        std::int64_t other;  // 0: the other save has no time
        const char* shown;
    };
    const Case cases[] = {
        {"English", kSaved, kSaved - kToLastNight, "Jan 2, 2027 17:04:31"},
        {"German", kSaved, kSaved - kToLastNight, "2. Jan. 2027 17:04:31"},
        {"German", kSaved - kToLastNight, kSaved, "1. Jan. 2027 23:59:31"},
        {"English", kSaved, 0, "Jan 2, 2027 17:04:31"},  // nothing to tell it from: all of it
        {"English", 0, kSaved, "-"},
    };
    for (const Case& c : cases) {
        GetGame().Lang().SetLanguage(c.language);
        // The first time is the one formatted; the second decides whether the date is needed to
        // tell them apart.
        EXPECT_EQ(PopupSaveConflict::SaveTimeText({c.time, 0}, {c.other, 0}, GetGame().Lang()),
                  c.shown)
            << c.language << " " << c.time;
    }
}

}  // namespace
}  // namespace deepvein
