// The click that brings the window back to the front must act in the game too. Runs the window
// backend on a virtual X display of its own (skipped where Xvfb is not installed) and plays what a
// desktop does: the focus moves to the window, and the click that moved it arrives at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "engine/app/Engine.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/backend/sdl/DesktopClick.h"

namespace deepvein::engine {
namespace {

// An Xvfb of its own for as long as it lives; DISPLAY names it meanwhile.
class VirtualDisplay {
public:
    VirtualDisplay() {
        // A loaded machine now and then loses an Xvfb at its start ("Cannot write display
        // number"), so a few tries before the test gives up.
        for (int attempt = 0; attempt < 3 && !_up; ++attempt) {
            Start();
        }
    }
    ~VirtualDisplay() {
        if (_hadPrevious) {
            setenv("DISPLAY", _previous.c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Up() const { return _up; }

private:
    void Start() {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            return;
        }
        _pid = fork();
        if (_pid == 0) {
            close(pipeFds[0]);
            const std::string fd = std::to_string(pipeFds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x1000x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        char number[16] = {};
        ssize_t got = -1;
        if (_pid > 0) {
            do {
                got = read(pipeFds[0], number, sizeof number - 1);
            } while (got < 0 && errno == EINTR);
        }
        close(pipeFds[0]);
        if (got <= 0) {
            if (_pid > 0) {
                kill(_pid, SIGTERM);
                waitpid(_pid, nullptr, 0);
            }
            _pid = -1;
            return;
        }
        const char* previous = std::getenv("DISPLAY");
        _previous = previous != nullptr ? previous : "";
        _hadPrevious = previous != nullptr;
        std::string display = ":";
        display.append(number, std::strcspn(number, "\n"));
        setenv("DISPLAY", display.c_str(), 1);
        _up = true;
    }

    pid_t _pid = -1;
    bool _up = false;
    bool _hadPrevious = false;
    std::string _previous;
};

// The clicks the window saw after a click that brought it to the front: run in a process of its
// own, since the desktop's libraries under SDL keep memory until the process ends.
int ClicksAfterClickToFocus() {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    Engine engine;
    SdlSettings settings;
    settings.audio = false;
    settings.vsync = false;
    SdlBackend backend(engine, settings);
    int clicks = 0;
    engine.GetScene().Load([&clicks](Scene& scene) {
        Node& whole = scene.CreateRoot("Whole");
        whole.GetTransform().size = kCanvasSize;
        whole.AddComponent<Image>();
        whole.AddComponent<Button>().Bind([&clicks] { ++clicks; });
    });
    // Up and drawn, while the focus is elsewhere (another program, the desktop).
    backend.Advance(0.1);
    if (!ClickToFocus(270, 480)) {
        return -1;
    }
    for (int i = 0; i < 20 && clicks == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        backend.Advance(1.0 / 60);
    }
    engine.GetScene().Clear();
    return clicks;
}

TEST(FocusClickTest, TheClickThatBringsTheWindowBackActs) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    }
    const VirtualDisplay virtualDisplay;
    ASSERT_TRUE(virtualDisplay.Up());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        _exit(ClicksAfterClickToFocus() + 100);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status) - 100, 1) << "clicks seen (-1: no window found)";
}

}  // namespace
}  // namespace deepvein::engine
