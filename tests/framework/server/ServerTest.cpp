#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/scene/Node.h"
#include "framework/server/Server.h"
#include "tests/engine/support/CapturedLog.h"
#include "tests/framework/support/AuthStack.h"
#include "tests/framework/support/BackendRig.h"

namespace deepvein {
namespace {

using testing::AuthStack;
using testing::BackendRig;

std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class ServerTest : public ::testing::Test {
protected:
    Server& AddServer(ServerSettings settings = {}) {
        settings.url = rig_.Address().WebApi();
        Server& server = rig_.Holder().AddComponent<Server>(rig_.Web(), auth_.Service(), settings);
        infoSubscription_ = server.ServerInfoEvent().Subscribe(
            [this](EnumServerState state, const protocol::ServerInfo& info) {
                state_ = state;
                info_ = info;
                ++infoEvents_;
            });
        heartbeat_ = server.UpdateTimeEvent().Subscribe([this] { ++heartbeats_; });
        delta_ = server.DeltaTimeEvent().Subscribe(
            [this](std::int64_t delta) { deltas_.push_back(delta); });
        return server;
    }

    // A started server whose information has arrived.
    Server& ConnectedServer() {
        Server& server = AddServer();
        server.Initialize();
        EXPECT_TRUE(rig_.PumpUntil([this] { return infoEvents_ > 0; }));
        EXPECT_EQ(state_, EnumServerState::Connected);
        return server;
    }

    engine::testing::CapturedLog log_;
    BackendRig rig_;
    AuthStack auth_{rig_};
    std::optional<EnumServerState> state_;
    protocol::ServerInfo info_;
    int infoEvents_ = 0;
    int heartbeats_ = 0;
    std::vector<std::int64_t> deltas_;
    engine::Subscription infoSubscription_;
    engine::Subscription heartbeat_;
    engine::Subscription delta_;
};

TEST_F(ServerTest, ServerInformationSetsTheClockToTheServersTime) {
    const std::int64_t before = UnixNow();
    Server& server = ConnectedServer();

    EXPECT_EQ(infoEvents_, 1);
    EXPECT_GE(info_.ServerTime, before);
    EXPECT_LE(info_.ServerTime, UnixNow());
    // The heartbeat may have added its first second since.
    EXPECT_GE(server.LocalTime(), info_.ServerTime);
    EXPECT_LE(server.LocalTime(), info_.ServerTime + 1);
    EXPECT_TRUE(log_.Contains("[Info]: Sent request [get_deepvein_info.php]"));
    EXPECT_TRUE(log_.Contains("[Info]: Response received [get_deepvein_info.php]"));
}

TEST_F(ServerTest, AnHttpErrorStatusIsAConnectionError) {
    ServerSettings settings;
    settings.serverInfo = "no_such_endpoint.php";
    Server& server = AddServer(settings);
    server.Initialize();
    ASSERT_TRUE(rig_.PumpUntil([this] { return infoEvents_ > 0; }));

    EXPECT_EQ(state_, EnumServerState::Error);
    EXPECT_EQ(info_, protocol::ServerInfo{});
    EXPECT_TRUE(log_.Contains("[Error]: HTTP/1.1 404"));
    EXPECT_FALSE(log_.Contains("Response received"));
}

TEST_F(ServerTest, NoBackendIsAConnectionErrorAndReconnectAsksAgain) {
    rig_.StopBackend();
    Server& server = AddServer();
    server.Initialize();
    ASSERT_TRUE(rig_.PumpUntil([this] { return infoEvents_ > 0; }));
    EXPECT_EQ(state_, EnumServerState::Error);

    rig_.StartBackend();
    server.Reconnect();
    ASSERT_TRUE(rig_.PumpUntil([this] { return infoEvents_ > 1; }));
    EXPECT_EQ(state_, EnumServerState::Connected);
    EXPECT_TRUE(log_.Contains("[Info]: Reconnect to destination host"));
}

TEST_F(ServerTest, HeartbeatAdvancesOneSecondPerSecondOfEngineTime) {
    Server& server = ConnectedServer();
    rig_.Pump(1.5);  // past the first beat, whenever it came
    const int beats = heartbeats_;
    const std::int64_t clock = server.LocalTime();

    rig_.Pump(10.0);

    EXPECT_EQ(heartbeats_ - beats, 10);
    EXPECT_EQ(server.LocalTime() - clock, 10);
}

TEST_F(ServerTest, LoadTimeGivesTheTimeAwayAndNeverANegativeOne) {
    Server& server = ConnectedServer();
    const std::int64_t now = server.LocalTime();
    struct Case {
        std::int64_t saved;
        std::int64_t expected;
    };
    for (const Case& c : {Case{now - 3600, 3600}, Case{now + 500, 0}, Case{0, 0}, Case{now, 0}}) {
        server.LoadTime(c.saved);
        EXPECT_EQ(server.DeltaTime(), c.expected) << "saved clock " << c.saved;
        EXPECT_EQ(server.LocalTime(), now);
    }
}

TEST_F(ServerTest, ResumeAfterAPauseResynchronisesWithTheTimeAway) {
    Server& server = ConnectedServer();
    rig_.Pump(0.1);

    rig_.GetEngine().Pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    rig_.GetEngine().Resume();
    ASSERT_TRUE(rig_.PumpUntil([this] { return !deltas_.empty(); }));

    // About two seconds passed on the server while no tick ran here.
    EXPECT_GE(deltas_.front(), 1);
    EXPECT_LE(deltas_.front(), 3);
    EXPECT_EQ(server.DeltaTime(), deltas_.front());
    EXPECT_NEAR(static_cast<double>(server.LocalTime()), static_cast<double>(UnixNow()), 1.0);
    EXPECT_TRUE(log_.Contains("[Info]: Synchronize server time"));
    EXPECT_TRUE(log_.Contains("[Info]: Response received [get_server_time.php]"));
}

TEST_F(ServerTest, ResumeWithoutAPauseAsksNothing) {
    Server& server = ConnectedServer();
    rig_.GetEngine().GetScene().DeliverApplicationPause(false);
    rig_.Pump(1.0);
    EXPECT_TRUE(deltas_.empty());
    EXPECT_FALSE(log_.Contains("Synchronize server time"));
    (void)server;
}

TEST_F(ServerTest, AFailedResynchronisationIsRetriedEveryFiveSecondsWhileTheClockRuns) {
    ConnectedServer();
    rig_.GetEngine().Pause();
    rig_.StopBackend();
    rig_.GetEngine().Resume();
    // The refusal comes at once; the retry waits five seconds of engine time.
    rig_.Pump(4.5);
    EXPECT_TRUE(deltas_.empty());
    const int beatsBefore = heartbeats_;

    rig_.StartBackend();
    ASSERT_TRUE(rig_.PumpUntil([this] { return !deltas_.empty(); }));

    EXPECT_GE(heartbeats_ - beatsBefore, 1);  // the heartbeat went on meanwhile
    int synchronizations = 0;
    for (const auto& line : log_.Lines()) {
        synchronizations += line == "[Info]: Synchronize server time" ? 1 : 0;
    }
    EXPECT_EQ(synchronizations, 2);
    EXPECT_FALSE(log_.Contains("[Error]"));  // the failure is logged at Info level only
}

TEST_F(ServerTest, InstallIsRecordedAndLookedUpWithTheSessionToken) {
    Server& server = ConnectedServer();
    FirebaseAuthificator& auth = auth_.SignIn("ann@example.com");

    server.SetInstallGameInfoRequest(auth.Email(), "com.deepvein.game");
    ASSERT_TRUE(rig_.PumpUntil([this] { return rig_.Web().PendingCount() == 0; }));

    struct Case {
        std::string game;
        EnumServerState state;
        bool installed;
    };
    for (const Case& c : {Case{"com.deepvein.game", EnumServerState::Connected, true},
                          Case{"com.other.game", EnumServerState::Connected, false}}) {
        std::optional<EnumServerState> state;
        protocol::InstallGameInfo info;
        server.StartRoutine(server.GetInstallGameInfoRequest(
            auth.Email(), c.game, [&](EnumServerState s, const protocol::InstallGameInfo& i) {
                state = s;
                info = i;
            }));
        ASSERT_TRUE(rig_.PumpUntil([&state] { return state.has_value(); })) << c.game;
        EXPECT_EQ(*state, c.state) << c.game;
        EXPECT_EQ(info.GameInstalled, c.installed) << c.game;
    }
    EXPECT_TRUE(log_.Contains("[Info]: Sent request [set_install_android_game.php]"));
    EXPECT_TRUE(log_.Contains("[Info]: Response received [get_install_android_game.php]"));
}

TEST_F(ServerTest, InstallLookupWithoutASessionIsAnError) {
    Server& server = ConnectedServer();
    std::optional<EnumServerState> state;
    protocol::InstallGameInfo info{true};
    server.StartRoutine(server.GetInstallGameInfoRequest(
        "ann@example.com", "com.deepvein.game",
        [&](EnumServerState s, const protocol::InstallGameInfo& i) {
            state = s;
            info = i;
        }));
    ASSERT_TRUE(rig_.PumpUntil([&state] { return state.has_value(); }));
    EXPECT_EQ(*state, EnumServerState::Error);
    EXPECT_FALSE(info.GameInstalled);
    EXPECT_TRUE(log_.Contains("[Error]: HTTP/1.1 401"));
}

}  // namespace
}  // namespace deepvein
