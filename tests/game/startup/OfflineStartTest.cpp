/*
 * Runs the game offline from its first frame and checks how it manages without a server, sign-in
 * or cloud. Most tests share a fixture whose constructor builds the scene and runs one frame, so
 * start-up is already over when a test body begins. They then drive the clock, the authenticator
 * and the in-memory document store that the running game provides, by pumping frames, pausing the
 * engine or calling the services directly. The last test builds its own engine, because it has to
 * put an old save into the preferences before start-up runs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/features/GameFeatures.h"
#include "engine/events/Subscription.h"
#include "framework/auth/IAuthificator.h"
#include "framework/cloud/FirebaseSync.h"
#include "framework/server/IServer.h"
#include "game/core/Game.h"
#include "game/core/GameEngineSettings.h"
#include "game/core/MemoryDocumentStore.h"
#include "game/popups/PopupFactory.h"
#include "game/startup/GameScene.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

class OfflineStartTest : public testing::GameSceneFixture {
protected:
    // The empty document makes start-up take its new-player path, which the expected "Create new
    // player" line depends on. The fixture's default document would start a player past the
    // tutorial instead.
    OfflineStartTest() : GameSceneFixture(std::nullopt, {}, NewPlayer()) {}
    MemoryDocumentStore& Store() { return GetGame().Get<MemoryDocumentStore>(); }
    void Pump(double seconds) {
        // Pump(3.0) runs about 180 frames. The step is added up in floating point, so rounding may
        // add one more, and checks after it should allow for that.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Frame();
        }
    }
};

TEST_F(OfflineStartTest, TheOneStartUpLeavesOutTheServerSignInAndCloud) {
    const std::vector<std::string> expected = {
        "[Info]: Application launch",
        "[Info]: Pre initialization",
        "[Info]: Offline: no server, sign-in or cloud; the game is kept in memory",
        "[Info]: Create new player",
        "[Info]: Initialization",
        "[Info]: Post initialization",
        "[Info]: Load scene",
        "[Info]: Application started",
    };
    std::vector<std::string> stages;
    // Keeps only the expected lines, in log order and with repeats. A stage that is missing,
    // logged twice or out of place therefore fails the comparison, while unrelated log lines do
    // not matter.
    for (const std::string& line : _log.Lines()) {
        if (std::find(expected.begin(), expected.end(), line) != expected.end()) {
            stages.push_back(line);
        }
    }
    EXPECT_EQ(stages, expected);
    EXPECT_FALSE(_log.Contains("Contacting to"));
    EXPECT_EQ(GetScene().Find("LoaderCanvas"), nullptr);
    EXPECT_EQ(GetScene().Find("AppLoader"), nullptr);
    // The offline earnings closed themselves: nothing can have been earned away.
    EXPECT_EQ(At("PopupCanvas").ChildCount(), 0u);
    EXPECT_TRUE(_platform->ScreenNeverSleeps());
}

TEST_F(OfflineStartTest, TheClockKeepsTheDevicesTimeAndBeatsEverySecondOfGameTime) {
    IServer& clock = GetGame().Server();
    const auto deviceNow = [] {
        return static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
    };
    EXPECT_NEAR(static_cast<double>(clock.LocalTime()), deviceNow(), 5.0);
    int beats = 0;
    const engine::Subscription beat = clock.UpdateTimeEvent().Subscribe([&] { ++beats; });
    Pump(3.0);  // three seconds of game time, far less of the device's
    // Three seconds of game time give about three beats. The range of 2 to 4 allows for where in
    // its one-second cycle the clock stood when the test subscribed.
    EXPECT_GE(beats, 2);
    EXPECT_LE(beats, 4);
    // The pumped frames pass much faster than real time, so a clock advanced by game time would
    // now be about three seconds ahead and miss this one-second tolerance.
    EXPECT_NEAR(static_cast<double>(clock.LocalTime()), deviceNow(), 1.0);
}

TEST_F(OfflineStartTest, TheTimeAwayIsCountedFromTheSavedClock) {
    struct Case {
        const char* name;
        std::int64_t savedBefore;  // seconds before now; negative: after
        std::int64_t delta;
    };
    IServer& clock = GetGame().Server();
    for (const Case& c : {Case{"an hour ago", 3600, 3600}, Case{"in the future", -50, 0}}) {
        // A save from 3600 seconds ago gives a delta of 3600. A save 50 seconds in the future
        // gives 0 and not -50, so a device clock that was set back never yields negative time
        // away.
        clock.LoadTime(clock.LocalTime() - c.savedBefore);
        EXPECT_EQ(clock.DeltaTime(), c.delta) << c.name;
    }
    // Zero stands for no saved time. Without this special case a new player would be credited with
    // all the seconds since 1970.
    clock.LoadTime(0);
    EXPECT_EQ(clock.DeltaTime(), 0) << "a new player";
}

TEST_F(OfflineStartTest, NobodyIsSignedInAndSigningOutOnlySaves) {
    const IAuthificator& auth = GetGame().Auth();
    EXPECT_FALSE(auth.IsSignedIn());
    EXPECT_EQ(auth.Email(), "");
    EXPECT_EQ(auth.AuthUID(), "");
    GetGame().Sync().SignOutWithSave();
    Frame();
    ASSERT_TRUE(Store().Stored().has_value());
    EXPECT_EQ(Store().Stored()->System.AuthUID, std::nullopt);
    // The same Game object is still registered, so signing out did not tear the game down or
    // restart it.
    EXPECT_EQ(Game::Instance(), &GetGame());
}

TEST_F(OfflineStartTest, APauseSavesIntoMemoryAndTheStoreReadsItBack) {
    // Start-up by itself stores nothing, so the document found below must come from the pause.
    EXPECT_FALSE(Store().Stored().has_value());
    std::vector<std::int64_t> acknowledged;
    const engine::Subscription saved = Store().SaveAcknowledgedEvent().Subscribe(
        [&](std::int64_t sequence) { acknowledged.push_back(sequence); });
    _engine.Pause();
    // No frame runs between the pause and this check, because the save has to be complete when
    // Pause returns.
    ASSERT_TRUE(Store().Stored().has_value());
    EXPECT_EQ(Store().Stored()->System.PlayerName, GetGame().PlayerName());
    EXPECT_EQ(acknowledged, std::vector<std::int64_t>{1});

    std::optional<FirestoreLoad> read;
    // Subscribed before Initialize, which delivers the loaded document during the call. A later
    // subscription would miss it.
    const engine::Subscription load =
        Store().LoadEvent().Subscribe([&](const FirestoreLoad& each) { read = each; });
    Store().Initialize(GetGame().Auth());
    ASSERT_TRUE(read.has_value());
    ASSERT_TRUE(read->Exists());
    // The document comes back with the sequence number that its save was acknowledged with.
    EXPECT_EQ(read->saveSequence, 1);
    EXPECT_EQ(read->ConvertTo().Value().System.PlayerName, GetGame().PlayerName());
}

// An older edition's save stays untouched offline: nothing there would keep the migrated game,
// and the store in memory acknowledges every save, which would let the keys be deleted.
TEST(OfflineOldSaveTest, AnOldLocalSaveIsNeitherMigratedNorDeleted) {
    engine::testing::CapturedLog log;
    // The log, preferences, assets and platform are declared before the engine, so they are
    // destroyed after it and outlive the scene that was given them.
    engine::Preferences prefs{{}};
    prefs.SetString("GoldOre", "1500");
    engine::TextAssets assets{engine::TextAssets::DefaultRoot()};
    engine::Platform platform{engine::AppInfo{"1.2.3", "com.deepvein.game", ""}, "English",
                              std::make_unique<engine::MemoryClipboard>(),
                              std::make_unique<engine::RecordingUrlOpener>()};
    engine::Engine engine{GameEngineSettings()};
    engine.GetScene().Load([&](engine::Scene& scene) {
        GameServices services{prefs, assets, platform, testing::TestSounds()};
        services.features = GameFeatures();
        GameScene::Build(scene, std::move(services));
    });
    engine.Frame(1.0 / 60);
    ASSERT_TRUE(log.Contains("[Info]: Application started"));
    engine.Pause();
    EXPECT_FALSE(log.Contains("Find old save"));
    // The stored resources equal a default ResourcesSync, so the 1500 from the old key did not
    // reach the new game.
    EXPECT_TRUE(Game::Instance()->Get<MemoryDocumentStore>().Stored()->Resources ==
                protocol::ResourcesSync{});
    EXPECT_EQ(prefs.GetString("GoldOre", ""), "1500");
    engine.GetScene().Clear();
}

}  // namespace
}  // namespace deepvein
