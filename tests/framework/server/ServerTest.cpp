/*
 * Runs the Server component against a live backend and checks its connection state, its clock, its
 * heartbeat and its install requests. AddServer builds the component and subscribes to its three
 * events, whose handlers store results in the fixture's members. A test then calls Initialize and
 * pumps engine frames until a member shows the answer, because replies arrive only while frames
 * run. Two kinds of time are involved: engine time, moved by pumping, drives heartbeats and
 * retries, while real seconds drive the server clock.
 */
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

// Whole seconds, with the fraction dropped, to compare directly with the backend's ServerTime.
std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Member order matters. _auth is built over _rig and so follows it, and the subscriptions come
// last so that they are released before the rig tears down the scene. _realSeconds precedes _rig,
// so a server reading it by reference is destroyed first.
class ServerTest : public ::testing::Test {
protected:
    Server& AddServer(ServerSettings settings = {},
                      ServerClock::RealSeconds real = &ServerClock::SteadySeconds) {
        // Overrides any url the caller set, since the rig's port is known only at run time.
        settings.url = _rig.Address().WebApi();
        Server& server = _rig.Holder().AddComponent<Server>(_rig.Web(), _auth.Service(), settings,
                                                            std::move(real));
        // Subscribed before the caller can run Initialize, so the first answer is counted. The
        // handles are kept in members because the handlers have to last as long as the test.
        _infoSubscription = server.ServerInfoEvent().Subscribe(
            [this](EnumServerState state, const protocol::ServerInfo& info) {
                _state = state;
                _info = info;
                ++_infoEvents;
            });
        _heartbeat = server.UpdateTimeEvent().Subscribe([this] { ++_heartbeats; });
        _delta = server.DeltaTimeEvent().Subscribe(
            [this](std::int64_t delta) { _deltas.push_back(delta); });
        return server;
    }

    // A started server whose information has arrived.
    Server& ConnectedServer(ServerClock::RealSeconds real = &ServerClock::SteadySeconds) {
        // Uses EXPECT and not ASSERT because a fatal assertion returns void, which a function
        // returning a reference cannot do. A failed connection is therefore reported, but the test
        // goes on.
        Server& server = AddServer({}, std::move(real));
        server.Initialize();
        EXPECT_TRUE(_rig.PumpUntil([this] { return _infoEvents > 0; }));
        EXPECT_EQ(_state, EnumServerState::Connected);
        return server;
    }

    double _realSeconds = 0.0;  // a steady clock moved by hand, for the tests that take one
    engine::testing::CapturedLog _log;
    BackendRig _rig;
    AuthStack _auth{_rig};
    std::optional<EnumServerState> _state;
    protocol::ServerInfo _info;
    int _infoEvents = 0;
    int _heartbeats = 0;
    std::vector<std::int64_t> _deltas;
    engine::Subscription _infoSubscription;
    engine::Subscription _heartbeat;
    engine::Subscription _delta;
};

TEST_F(ServerTest, ServerInformationSetsTheClockToTheServersTime) {
    // Taken before the request; with the later reading it brackets ServerTime, as the backend runs
    // on this machine's clock.
    const std::int64_t before = UnixNow();
    Server& server = ConnectedServer();

    EXPECT_EQ(_infoEvents, 1);
    EXPECT_GE(_info.ServerTime, before);
    EXPECT_LE(_info.ServerTime, UnixNow());
    // The heartbeat may have added its first second since.
    EXPECT_GE(server.LocalTime(), _info.ServerTime);
    EXPECT_LE(server.LocalTime(), _info.ServerTime + 1);
    EXPECT_TRUE(_log.Contains("[Info]: Sent request [get_deepvein_info.php]"));
    EXPECT_TRUE(_log.Contains("[Info]: Response received [get_deepvein_info.php]"));
}

TEST_F(ServerTest, AnHttpErrorStatusIsAConnectionError) {
    ServerSettings settings;
    // The backend is up and answers, so this covers an HTTP failure, not a refused connection.
    settings.serverInfo = "no_such_endpoint.php";
    Server& server = AddServer(settings);
    server.Initialize();
    ASSERT_TRUE(_rig.PumpUntil([this] { return _infoEvents > 0; }));

    EXPECT_EQ(_state, EnumServerState::Error);
    // An error still raises the event, with a default-constructed ServerInfo.
    EXPECT_EQ(_info, protocol::ServerInfo{});
    EXPECT_TRUE(_log.Contains("[Error]: HTTP/1.1 404"));
    EXPECT_FALSE(_log.Contains("Response received"));
}

TEST_F(ServerTest, NoBackendIsAConnectionErrorAndReconnectAsksAgain) {
    _rig.StopBackend();
    Server& server = AddServer();
    server.Initialize();
    ASSERT_TRUE(_rig.PumpUntil([this] { return _infoEvents > 0; }));
    EXPECT_EQ(_state, EnumServerState::Error);

    _rig.StartBackend();
    server.Reconnect();
    // The failed first attempt already counted one event, so the answer to Reconnect is the
    // second.
    ASSERT_TRUE(_rig.PumpUntil([this] { return _infoEvents > 1; }));
    EXPECT_EQ(_state, EnumServerState::Connected);
    EXPECT_TRUE(_log.Contains("[Info]: Reconnect to destination host"));
}

TEST_F(ServerTest, TheHeartbeatFollowsTheEngineAndTheClockTheRealSeconds) {
    Server& server = ConnectedServer([this] { return _realSeconds; });
    // Moves past the initial beat, so the count below starts from a steady rhythm of one beat a
    // second.
    _rig.Pump(1.5);  // past the first beat, whenever it came
    const int beats = _heartbeats;
    const std::int64_t clock = server.LocalTime();

    _rig.Pump(10.0);  // ten seconds of engine time, no real one
    EXPECT_EQ(_heartbeats - beats, 10);
    EXPECT_EQ(server.LocalTime(), clock);

    // Real seconds with the engine standing still, as between a driven run's commands: the
    // server's clock went on, and so does the one a save is stamped with.
    _realSeconds += 300.5;
    EXPECT_EQ(_heartbeats - beats, 10);
    // No frame ran, so the clock is worked out when it is read. It counts whole seconds: 300.5
    // real seconds add 300.
    EXPECT_EQ(server.LocalTime(), clock + 300);
}

TEST_F(ServerTest, LoadTimeGivesTheTimeAwayAndNeverANegativeOne) {
    Server& server = ConnectedServer();
    const std::int64_t now = server.LocalTime();
    struct Case {
        std::int64_t saved;
        std::int64_t expected;
    };
    // An hour-old save gives 3600. A save 500 seconds ahead would give -500 and is held at 0. A
    // saved value of 0 means no stamp, so it gives 0 and not the whole time since the epoch.
    for (const Case& c : {Case{now - 3600, 3600}, Case{now + 500, 0}, Case{0, 0}, Case{now, 0}}) {
        server.LoadTime(c.saved);
        EXPECT_EQ(server.DeltaTime(), c.expected) << "saved clock " << c.saved;
        // LoadTime sets only the time away; the server clock keeps its value.
        EXPECT_EQ(server.LocalTime(), now);
    }
}

TEST_F(ServerTest, ResumeAfterAPauseResynchronisesWithTheTimeAway) {
    Server& server = ConnectedServer();
    _rig.Pump(0.1);

    _rig.GetEngine().Pause();
    // A real sleep, because the backend reports real time and pumping frames would not move it.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    _rig.GetEngine().Resume();
    ASSERT_TRUE(_rig.PumpUntil([this] { return !_deltas.empty(); }));

    // About two seconds passed on the server while no tick ran here.
    EXPECT_GE(_deltas.front(), 1);
    EXPECT_LE(_deltas.front(), 3);
    EXPECT_EQ(server.DeltaTime(), _deltas.front());
    EXPECT_NEAR(static_cast<double>(server.LocalTime()), static_cast<double>(UnixNow()), 1.0);
    EXPECT_TRUE(_log.Contains("[Info]: Synchronize server time"));
    EXPECT_TRUE(_log.Contains("[Info]: Response received [get_server_time.php]"));
}

TEST_F(ServerTest, ResumeWithoutAPauseAsksNothing) {
    Server& server = ConnectedServer();
    // Sent straight to the scene, so the server sees a resume with no pause before it.
    _rig.GetEngine().GetScene().DeliverApplicationPause(false);
    // Gives a wrongly sent request time to be answered, so the empty list below means something.
    _rig.Pump(1.0);
    EXPECT_TRUE(_deltas.empty());
    EXPECT_FALSE(_log.Contains("Synchronize server time"));
    (void)server;
}

TEST_F(ServerTest, AFailedResynchronisationIsRetriedEveryFiveSecondsWhileTheClockRuns) {
    ConnectedServer();
    _rig.GetEngine().Pause();
    // Stopped between pause and resume, so the request the resume makes is refused.
    _rig.StopBackend();
    _rig.GetEngine().Resume();
    // The refusal comes at once; the retry waits five seconds of engine time.
    _rig.Pump(4.5);
    EXPECT_TRUE(_deltas.empty());
    const int beatsBefore = _heartbeats;

    // Back after 4.5 of the five seconds, so the first retry already succeeds. That makes two
    // synchronizations in all: the resume's and one retry.
    _rig.StartBackend();
    ASSERT_TRUE(_rig.PumpUntil([this] { return !_deltas.empty(); }));

    EXPECT_GE(_heartbeats - beatsBefore, 1);  // the heartbeat went on meanwhile
    int synchronizations = 0;
    for (const auto& line : _log.Lines()) {
        synchronizations += line == "[Info]: Synchronize server time" ? 1 : 0;
    }
    EXPECT_EQ(synchronizations, 2);
    EXPECT_FALSE(_log.Contains("[Error]"));  // the failure is logged at Info level only
}

TEST_F(ServerTest, InstallIsRecordedAndLookedUpWithTheSessionToken) {
    Server& server = ConnectedServer();
    FirebaseAuthificator& auth = _auth.SignIn("ann@example.com");

    server.SetInstallGameInfoRequest(auth.Email(), "com.deepvein.game");
    // This request takes no callback, so the test waits until the web client has nothing pending
    // before looking the record up.
    ASSERT_TRUE(_rig.PumpUntil([this] { return _rig.Web().PendingCount() == 0; }));

    struct Case {
        std::string game;
        EnumServerState state;
        bool installed;
    };
    // Both lookups end as Connected; only the flag differs, so a game that is not installed is
    // told apart from a failed request.
    for (const Case& c : {Case{"com.deepvein.game", EnumServerState::Connected, true},
                          Case{"com.other.game", EnumServerState::Connected, false}}) {
        std::optional<EnumServerState> state;
        protocol::InstallGameInfo info;
        server.StartRoutine(server.GetInstallGameInfoRequest(
            auth.Email(), c.game, [&](EnumServerState s, const protocol::InstallGameInfo& i) {
                state = s;
                info = i;
            }));
        // The callback writes to this iteration's locals by reference, so it has to run before
        // they go out of scope.
        ASSERT_TRUE(_rig.PumpUntil([&state] { return state.has_value(); })) << c.game;
        EXPECT_EQ(*state, c.state) << c.game;
        EXPECT_EQ(info.GameInstalled, c.installed) << c.game;
    }
    EXPECT_TRUE(_log.Contains("[Info]: Sent request [set_install_android_game.php]"));
    EXPECT_TRUE(_log.Contains("[Info]: Response received [get_install_android_game.php]"));
}

TEST_F(ServerTest, InstallLookupWithoutASessionIsAnError) {
    Server& server = ConnectedServer();
    std::optional<EnumServerState> state;
    // Starts as true, so the false checked below can only come from the callback.
    protocol::InstallGameInfo info{true};
    server.StartRoutine(server.GetInstallGameInfoRequest(
        "ann@example.com", "com.deepvein.game",
        [&](EnumServerState s, const protocol::InstallGameInfo& i) {
            state = s;
            info = i;
        }));
    ASSERT_TRUE(_rig.PumpUntil([&state] { return state.has_value(); }));
    EXPECT_EQ(*state, EnumServerState::Error);
    EXPECT_FALSE(info.GameInstalled);
    EXPECT_TRUE(_log.Contains("[Error]: HTTP/1.1 401"));
}

}  // namespace
}  // namespace deepvein
