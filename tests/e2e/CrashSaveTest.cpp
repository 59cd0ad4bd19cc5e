// The real game against the real deepvein-server: killed with SIGKILL at random moments of a
// driven session, each next start has lost at most the last half minute of play; quit while the
// server is down and started with it back, nothing is lost; SIGTERM and SIGINT save and quit.
// ROUNDS sets the number of kill rounds (2 when unset; the reliability run takes 20).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>

#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/OnlineGameTest.h"

namespace deepvein::e2e {
namespace {

// Seconds of play a crash may cost: the save interval, and the one second the play-time
// counter rounds to.
constexpr std::int64_t kMostLost = 30 + 1;

int Rounds() {
    const char* text = std::getenv("ROUNDS");
    const int rounds = text != nullptr ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : 2;
}

// A port nothing listens on now; the server takes it a moment later.
std::uint16_t FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

bool Accepts(std::uint16_t port) {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool connected =
        connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(probe);
    return connected;
}

// The program's exit status once it has ended by itself, its input left open: what ends it is not
// the end of its commands.
int EndedBySelf(pid_t pid, double timeoutSeconds = 60.0) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -2;
}

class CrashSaveTest : public OnlineGameTest {
protected:
    CrashSaveTest() {
        ::setenv("DEEPVEIN_DEV_EMAIL", "crash@example.com", 1);
        ::setenv("DEEPVEIN_DEV_PASSWORD", "crash password 123", 1);
    }
    ~CrashSaveTest() override { StopServer(); }

    // The server keeps its data across restarts, on the same port.
    void StartServer() {
        _server = std::make_unique<DriverProcess>(
            DEEPVEIN_SERVER_PROGRAM,
            std::vector<std::string>{"--port=" + std::to_string(_port),
                                     "--data-dir=" + (_directory / "server").string(),
                                     "--password-cost=min", "--access-log=off"});
        for (int i = 0; i < 300 && !Accepts(_port); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(Accepts(_port)) << "the server did not start";
    }
    void StopServer() {
        if (_server) {
            kill(_server->Pid(), SIGTERM);
            _server->Wait(30.0);
            _server.reset();
        }
    }

    std::unique_ptr<DriverProcess> LaunchGame() {
        return std::make_unique<DriverProcess>(
            DEEPVEIN_GAME_PROGRAM,
            std::vector<std::string>{"--headless", "--drive", "--server",
                                     "http://127.0.0.1:" + std::to_string(_port),
                                     "--develop-client"});
    }

    static Json State(DriverProcess& game) { return Ok(game, {{"cmd", "state"}})["state"]; }
    static std::int64_t PlayTime(DriverProcess& game) {
        return State(game)["Statistic"]["PlayTime"].get<std::int64_t>();
    }

    // Taps and half seconds of play, at a player's pace in real time too, so the game's saves
    // and the disk keep up with it as they would with a player.
    static void Play(DriverProcess& game, double seconds) {
        for (double played = 0.0; played < seconds; played += 0.5) {
            game.Send({{"cmd", "click"}, {"path", "GameCanvas/Ore"}});
            Advance(game, 0.5);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::uint16_t _port = FreePort();
    std::unique_ptr<DriverProcess> _server;
};

TEST_F(CrashSaveTest, KilledAtRandomMomentsEachStartHasLostAtMostTheLastHalfMinute) {
    StartServer();
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> stretch(5.0, 95.0);
    std::uniform_int_distribution<int> lastMoment(0, 40);
    std::int64_t playedAtKill = 0;
    std::int64_t worstLoss = 0;
    const int rounds = Rounds();
    for (int round = 0; round <= rounds; ++round) {
        auto game = LaunchGame();
        ASSERT_TRUE(WaitStarted(*game)) << "round " << round;
        const std::int64_t loaded = PlayTime(*game);
        if (round > 0) {
            const std::int64_t lost = playedAtKill - loaded;
            EXPECT_LE(lost, kMostLost) << "round " << round << ", seed " << seed;
            EXPECT_GE(lost, 0) << "round " << round;
            worstLoss = std::max(worstLoss, lost);
        }
        if (round == rounds) {
            break;
        }
        Play(*game, stretch(random));
        playedAtKill = PlayTime(*game);
        // The kill lands anywhere in what the game does next: a save, the disk, the network.
        std::this_thread::sleep_for(std::chrono::milliseconds(lastMoment(random)));
        kill(game->Pid(), SIGKILL);
    }
    RecordProperty("rounds", rounds);
    RecordProperty("worstLossSeconds", static_cast<int>(worstLoss));
    std::cout << "kill rounds: " << rounds << ", worst loss: " << worstLoss << " s (seed " << seed
              << ")\n";
}

TEST_F(CrashSaveTest, QuitWithTheServerDownThenStartedWithItUpNothingIsLost) {
    StartServer();
    Json atQuit;
    {
        auto game = LaunchGame();
        ASSERT_TRUE(WaitStarted(*game));
        Play(*game, 10.0);
        StopServer();
        Play(*game, 12.0);
        atQuit = State(*game);
        game->Send({{"cmd", "quit"}});
        EXPECT_EQ(game->Wait(), 0);
    }
    StartServer();
    auto game = LaunchGame();
    ASSERT_TRUE(WaitStarted(*game));
    EXPECT_EQ(Lasting(State(*game)), Lasting(atQuit));
}

TEST_F(CrashSaveTest, StopSignalsSaveAndQuitWhileTheDriverWaits) {
    StartServer();
    for (const int signal : {SIGTERM, SIGINT}) {
        Json atSignal;
        {
            auto game = LaunchGame();
            ASSERT_TRUE(WaitStarted(*game));
            Play(*game, 5.0);
            atSignal = State(*game);
            kill(game->Pid(), signal);  // the game waits for its next command meanwhile
            EXPECT_EQ(EndedBySelf(game->Pid()), 0) << strsignal(signal);
        }
        auto game = LaunchGame();
        ASSERT_TRUE(WaitStarted(*game));
        EXPECT_EQ(Lasting(State(*game)), Lasting(atSignal)) << strsignal(signal);
    }
}

}  // namespace
}  // namespace deepvein::e2e
