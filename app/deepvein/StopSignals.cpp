#include "app/deepvein/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/log/Log.h"

namespace deepvein {
namespace {

// Interrupts the main thread's blocking read; its handler does nothing.
constexpr int kWake = SIGUSR1;
// Ends the watcher when the program ends.
constexpr int kEndWatcher = SIGUSR2;

void Ignore(int /*signal*/) {}

sigset_t WatchedSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, kEndWatcher);
    return set;
}

// Later reads of the standard input find its end, as when the driver's input closes.
void EndStandardInput() {
    const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        close(null);
    }
}

}  // namespace

StopSignals::StopSignals() {
    const sigset_t set = WatchedSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    struct sigaction wake {};
    wake.sa_handler = Ignore;
    sigemptyset(&wake.sa_mask);
    wake.sa_flags = 0;  // no SA_RESTART: a read it interrupts returns
    sigaction(kWake, &wake, nullptr);

    _watcher = std::thread([requested = _requested, main = _main] {
        const sigset_t watched = WatchedSignals();
        while (true) {
            int signal = 0;
            if (sigwait(&watched, &signal) != 0 || signal == kEndWatcher) {
                return;
            }
            if (requested->exchange(true)) {
                std::_Exit(128 + signal);  // asked twice: the player will not wait
            }
            Log::Info(std::string("Saving and quitting on ") +
                      (signal == SIGINT ? "SIGINT" : "SIGTERM"));
            EndStandardInput();
            pthread_kill(main, kWake);
        }
    });
}

StopSignals::~StopSignals() {
    pthread_kill(_watcher.native_handle(), kEndWatcher);
    _watcher.join();
}

}  // namespace deepvein
