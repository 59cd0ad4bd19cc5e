#pragma once

#include <optional>
#include <string>

namespace deepvein {

// What `deepvein` was started with.
struct CommandLine {
    bool headless = false;
    bool drive = false;
    bool demo = false;  // the engine demo scene instead of the game
    bool help = false;
    bool offline = false;  // tests and development: no server or sign-in, a new player in memory
    std::optional<std::string> server;  // the backend's address; none: run one in the game
    bool developClient = false;         // skip the server's maintenance and version checks
    double seconds = 5.0;               // how long a run without the driver lasts
    double saveEvery = 30.0;            // seconds of play between saves of a changed game
    std::optional<unsigned long long> seed;
    std::optional<std::string> adSettings;  // the simulated ads' settings file (JSON)
    // Developer tools, off unless asked for: a time scale for the whole game, and an automatic
    // tap on the ore every so many fixed ticks.
    std::optional<float> developerTimeScale;
    std::optional<float> developerAutoClick;

    // Nothing (and `error` set) for arguments it does not understand.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

}  // namespace deepvein
