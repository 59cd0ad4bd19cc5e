// A program run under xvfb-run takes its X server with it however the test ends: the run object
// destroyed, or the test process gone without running its destructors.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/support/DriverProcess.h"

namespace deepvein::e2e {
namespace {

// The stat line's fields after the command name: state, parent.
struct ProcessInfo {
    std::string name;
    char state = '?';
    pid_t parent = 0;
};

std::optional<ProcessInfo> Read(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return std::nullopt;
    }
    const std::size_t open = line.find('(');
    const std::size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 4 >= line.size()) {
        return std::nullopt;
    }
    ProcessInfo info;
    info.name = line.substr(open + 1, close - open - 1);
    info.state = line[close + 2];
    info.parent = static_cast<pid_t>(std::stol(line.substr(close + 4)));
    return info;
}

// The X server that xvfb-run (`run`) started, or 0.
pid_t XServerOf(pid_t run) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        const std::optional<ProcessInfo> info = Read(pid);
        if (info && info->parent == run && info->name == "Xvfb") {
            return pid;
        }
    }
    return 0;
}

bool Running(pid_t pid) {
    const std::optional<ProcessInfo> info = Read(pid);
    return info && info->name == "Xvfb" && info->state != 'Z';
}

bool GoneWithin(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (Running(pid) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return !Running(pid);
}

class DriverProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(DEEPVEIN_XVFB_RUN).empty()) {
            GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
        }
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    // A stand-in for a game that hangs: it answers one line with itself, then neither reads
    // nor ends, so only ending its group takes the X server down.
    std::unique_ptr<DriverProcess> StartUnderXvfb() {
        auto run = std::make_unique<DriverProcess>(
            DEEPVEIN_XVFB_RUN,
            std::vector<std::string>{"-a", "-n", std::to_string(100 + getpid() % 800), "-f",
                                     (_folder / "Xauthority").string(), "/bin/sh", "-c",
                                     "read line; echo \"$line\"; exec sleep 600"});
        const nlohmann::json echo = run->Send({{"cmd", "echo"}});
        EXPECT_EQ(echo["cmd"], "echo");
        return run;
    }

    std::filesystem::path _folder = std::filesystem::temp_directory_path() /
                                    ("deepvein-driver-process-" + std::to_string(getpid()));
};

TEST_F(DriverProcessTest, TheXServerGoesWithARunThatIsDestroyed) {
    pid_t server = 0;
    {
        const auto run = StartUnderXvfb();
        server = XServerOf(run->Pid());
        ASSERT_NE(server, 0) << "xvfb-run started no X server";
    }
    EXPECT_TRUE(GoneWithin(server, std::chrono::seconds(10)));
}

TEST_F(DriverProcessTest, TheXServerGoesWhenTheTestProcessDiesWithoutCleaningUp) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t test = fork();
    ASSERT_GE(test, 0);
    if (test == 0) {
        // A test process that ends abruptly, its run object never destroyed.
        close(report[0]);
        const auto run = StartUnderXvfb();
        const pid_t server = XServerOf(run->Pid());
        (void)!write(report[1], &server, sizeof server);
        _exit(0);
    }
    close(report[1]);
    pid_t server = 0;
    const ssize_t got = read(report[0], &server, sizeof server);
    close(report[0]);
    waitpid(test, nullptr, 0);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof server));
    ASSERT_NE(server, 0) << "xvfb-run started no X server";
    EXPECT_TRUE(GoneWithin(server, std::chrono::seconds(10)));
}

}  // namespace
}  // namespace deepvein::e2e
