// deepvein-server: the backend the game talks to. Serves until SIGINT or SIGTERM, or runs one
// admin command against the configured database and exits.

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/config/CommandLine.h"
#include "server/host/DeepveinServer.h"
#include "server/host/SharedAdmin.h"
#include "server/storage/OpenStorage.h"
#include "server/storage/PrivateFiles.h"

namespace {

// Keeps an unset variable (nothing) apart from one set to an empty string.
std::optional<std::string> Environment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

int Serve(const deepvein::backend::ServerConfig& config) {
    // Block the stop signals before any thread starts, then wait for one here.
    sigset_t signals;
    // Threads inherit the signal mask of the thread that creates them, so the mask must be set
    // before the server exists. Otherwise a signal could reach a thread where it is not blocked
    // and end the process without Stop.
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    deepvein::backend::DeepveinServer server(config);
    try {
        server.Start();
    } catch (const std::runtime_error& failure) {
        std::cerr << "deepvein-server: " << failure.what() << "\n";
        return 1;
    }
    int received = 0;
    // A signal that arrived while Start was running has stayed pending and is taken here at once.
    // Either signal leads to the same stop.
    sigwait(&signals, &received);
    server.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace deepvein::backend;
    // Exit status 2 means a bad command line and 1 a failure while starting or running.
    std::string error;
    const auto line = ParseCommandLine({argv + 1, argv + argc}, Environment, error);
    if (!line) {
        std::cerr << "deepvein-server: " << error << "\n";
        return 2;
    }
    if (line->ShowHelp) {
        std::cout << HelpText();
        return 0;
    }
    if (line->Admin.empty()) {
        return Serve(line->Config);
    }
    try {
        // Comes before OpenStorage, which is handed the same directory.
        MakePrivateDirectory(line->Config.DataDir);
        const auto storage = OpenStorage(line->Config.DatabaseUrl, line->Config.DataDir);
        std::string output;
        // The command's status becomes the exit status and picks the stream: output goes to
        // standard output only for 0, so a script that captures it gets no failure text.
        const int status = RunSharedAdmin(line->Config, *storage, line->Admin, output);
        (status == 0 ? std::cout : std::cerr) << output << "\n";
        return status;
    } catch (const std::exception& failure) {
        std::cerr << "deepvein-server: " << failure.what() << "\n";
        return 1;
    }
}
