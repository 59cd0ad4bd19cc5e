// deepvein: the game's program. Until the game lands it runs the engine's demo scene, in a window
// or (--headless) on a virtual clock.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "app/deepvein/CommandLine.h"
#include "app/deepvein/demo/DemoScene.h"
#include "engine/app/Engine.h"
#include "engine/assets/TextAssets.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlError.h"
#include "engine/core/LogOutput.h"
#include "engine/core/Random.h"
#include "engine/driver/Driver.h"

namespace {

using deepvein::engine::LogOutput;

// What the demo's click voice played, so a driver can check the sound.
void RegisterSoundsCommand(deepvein::engine::Driver& driver,
                           deepvein::engine::HeadlessBackend& backend) {
    driver.Commands().Register("sounds", "clips played so far", [&backend](const auto&) {
        nlohmann::json plays = nlohmann::json::array();
        for (const auto& play : backend.Recorder().Plays()) {
            plays.push_back({{"clip", play.clip},
                             {"source", play.source},
                             {"group", play.group},
                             {"pitch", play.pitch},
                             {"time", play.time}});
        }
        return nlohmann::json{{"sounds", plays}};
    });
}

int RunHeadless(const deepvein::CommandLine& line) {
    deepvein::engine::Engine engine;
    deepvein::engine::HeadlessBackend backend(engine);
    engine.GetScene().Load(deepvein::demo::BuildDemoScene);

    if (line.drive) {
        deepvein::engine::Driver driver(engine, backend);
        RegisterSoundsCommand(driver, backend);
        return driver.Run(std::cin, std::cout);
    }
    backend.Advance(line.seconds);
    engine.Quit();
    LogOutput::Write("[Info]: Ran " + std::to_string(engine.GetTime().FrameCount()) +
                     " frames headless, then quit.");
    return 0;
}

int RunWindow(const deepvein::CommandLine& line) {
    deepvein::engine::Engine engine;
    deepvein::engine::SdlSettings settings;
    settings.assetsRoot = deepvein::engine::TextAssets::DefaultRoot();
    try {
        deepvein::engine::SdlBackend backend(engine, settings);
        engine.GetScene().Load(deepvein::demo::BuildDemoScene);
        if (line.drive) {
            deepvein::engine::Driver driver(engine, backend);
            return backend.RunDriven(driver, STDIN_FILENO, std::cout);
        }
        backend.Run();
        return 0;
    } catch (const deepvein::engine::SdlError& error) {
        std::fprintf(stderr, "deepvein: %s\n(--headless runs without a window)\n", error.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto line = deepvein::CommandLine::Parse(argc, argv, error);
    if (!line) {
        std::fprintf(stderr, "deepvein: %s\n%s", error.c_str(), deepvein::CommandLine::Usage());
        return 2;
    }
    if (line->help) {
        std::fputs(deepvein::CommandLine::Usage(), stdout);
        return 0;
    }
    if (line->seed) {
        deepvein::engine::Random::Seed(*line->seed);
    }
    return line->headless ? RunHeadless(*line) : RunWindow(*line);
}
