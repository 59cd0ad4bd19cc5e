// deepvein: the game's program. It runs the game (or, with --demo, the engine's demo scene) in a
// window or (--headless) on a virtual clock.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/deepvein/CommandLine.h"
#include "app/deepvein/GameProgram.h"
#include "app/deepvein/MainScreenReport.h"
#include "app/deepvein/OnlineGame.h"
#include "app/deepvein/StateCommands.h"
#include "app/deepvein/StopSignals.h"
#include "app/deepvein/demo/DemoScene.h"
#include "engine/ads/AdSettingsSource.h"
#include "engine/app/Engine.h"
#include "engine/assets/TextAssets.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlError.h"
#include "engine/backend/sdl/TtfTextMeasure.h"
#include "engine/core/Random.h"
#include "engine/driver/Driver.h"
#include "engine/driver/DriverHost.h"
#include "engine/events/Subscription.h"
#include "engine/prefs/ConfigDirectory.h"
#include "framework/auth/ProfileLock.h"
#include "framework/log/Log.h"
#include "game/core/GameEngineSettings.h"

namespace {

// What the demo's click voice played, so a driver can check the sound.
void RegisterSoundsCommand(deepvein::engine::Driver& driver,
                           deepvein::engine::HeadlessBackend& backend) {
    driver.Commands().Register(
        "sounds", "the latest clips played and how many in all", [&backend](const auto&) {
            nlohmann::json plays = nlohmann::json::array();
            for (const auto& play : backend.Recorder().Plays()) {
                plays.push_back({{"clip", play.clip},
                                 {"source", play.source},
                                 {"group", play.group},
                                 {"pitch", play.pitch},
                                 {"time", play.time}});
            }
            return nlohmann::json{{"sounds", plays}, {"started", backend.Recorder().StartCount()}};
        });
}

// The backend the game plays against, unless it runs offline (or the demo runs).
std::unique_ptr<deepvein::OnlineGame> GoOnline(deepvein::engine::Engine& engine,
                                               deepvein::GameProgram& game,
                                               const deepvein::CommandLine& line) {
    if (line.demo || line.offline) {
        return nullptr;
    }
    // Before anything reads the remembered sign-in or starts the embedded backend.
    auto lock = std::make_unique<deepvein::ProfileLock>(deepvein::ProfileLock::DefaultFile());
    if (!lock->Held()) {
        game.SetProfileInUse();
        return nullptr;
    }
    auto online = std::make_unique<deepvein::OnlineGame>(
        engine, deepvein::OnlineOptions{line.server, line.developClient}, std::move(lock));
    game.SetOnline(&online->Services());
    return online;
}

// The simulated ads' settings file: --ad-settings, else $DEEPVEIN_AD_SETTINGS, else (a window
// run only, so headless runs never pick up a player's file) ads.json in the config directory.
// Read on a worker thread; without a file the built-in settings apply.
deepvein::engine::AdSettingsSource AdSettings(const deepvein::CommandLine& line, bool window) {
    const auto defaults = deepvein::engine::AdSimulationSettings::PlayerDefaults();
    std::filesystem::path path;
    if (line.adSettings) {
        path = *line.adSettings;
    } else if (const char* variable = std::getenv("DEEPVEIN_AD_SETTINGS");
               variable != nullptr && *variable != '\0') {
        path = variable;
    } else if (window) {
        if (const auto config = deepvein::engine::ConfigDirectory::Resolve(); !config.empty()) {
            path = config / "ads.json";
        }
    }
    if (path.empty()) {
        return defaults;
    }
    return deepvein::engine::AdSettingsSource::ReadFile(path, defaults);
}

deepvein::AntiCheat::Settings DeveloperTools(const deepvein::CommandLine& line) {
    deepvein::AntiCheat::Settings tools;
    if (line.developerTimeScale) {
        tools.isTimeScaled = true;
        tools.timeScale = *line.developerTimeScale;
    }
    if (line.developerAutoClick) {
        tools.isAutoClick = true;
        tools.clickSpeed = *line.developerAutoClick;
    }
    return tools;
}

void Load(deepvein::engine::Engine& engine, deepvein::GameProgram& game,
          const deepvein::CommandLine& line) {
    game.SetAdSettings(AdSettings(line, !game.Prefs().File().empty()));
    game.SetDeveloperTools(DeveloperTools(line));
    game.SetSaveSettings(deepvein::FirebaseSyncSettings{line.saveEvery});
    if (line.demo) {
        engine.GetScene().Load(deepvein::demo::BuildDemoScene);
    } else {
        game.Load(engine);
    }
}

// The game's start-up begins in its first frame; a driven run takes that frame before the first
// command, so an offline game is already on screen and an online one is asking its server.
void FirstFrame(deepvein::engine::DriverHost& backend, const deepvein::CommandLine& line) {
    if (!line.demo) {
        backend.Advance(1.0 / 60);
    }
}

// A stop signal quits as the game's own quit does: saves first. Checked once a frame, which
// every mode runs while it is not waiting for a driver command.
deepvein::engine::Subscription QuitOnSignal(deepvein::engine::Engine& engine,
                                            const deepvein::StopSignals& signals) {
    return engine.ServicesEvent().Subscribe([&engine, &signals] {
        if (signals.Requested() && !engine.QuitRequested()) {
            engine.Quit();
        }
    });
}

int RunHeadless(const deepvein::CommandLine& line, const deepvein::StopSignals& signals) {
    deepvein::engine::Engine engine(deepvein::GameEngineSettings());
    const auto quitOnSignal = QuitOnSignal(engine, signals);
    // Texts measured in the window's own font, so the draw list sizes them as a window would.
    deepvein::engine::TtfTextMeasure measure;
    deepvein::engine::HeadlessBackend backend(engine, &measure);
    deepvein::GameProgram game(false, std::make_unique<deepvein::engine::MemoryClipboard>());
    const auto online = GoOnline(engine, game, line);
    Load(engine, game, line);

    if (line.drive) {
        FirstFrame(backend, line);
        deepvein::engine::Driver driver(engine, backend);
        RegisterSoundsCommand(driver, backend);
        deepvein::GameProgram::RegisterCommands(driver);
        deepvein::RegisterStateCommands(driver, game.Prefs(), game.GetPlatform().SystemClipboard(),
                                        online ? &online->Services().saves : nullptr);
        return driver.Run(std::cin, std::cout);
    }
    backend.Advance(line.seconds);
    engine.Quit();
    deepvein::Log::Info("Ran " + std::to_string(engine.GetTime().FrameCount()) +
                        " frames headless, then quit.");
    return 0;
}

int RunWindow(const deepvein::CommandLine& line,
              deepvein::MainScreenReport::Clock::time_point launched,
              const deepvein::StopSignals& signals) {
    deepvein::engine::Engine engine(deepvein::GameEngineSettings());
    const auto quitOnSignal = QuitOnSignal(engine, signals);
    deepvein::engine::SdlSettings settings;
    settings.assetsRoot = deepvein::engine::TextAssets::DefaultRoot();
    try {
        // Before the window, which keeps the size the player gives it in the preferences.
        deepvein::GameProgram game(true, deepvein::engine::SdlBackend::CreateClipboard());
        settings.preferences = &game.Prefs();
        deepvein::engine::SdlBackend backend(engine, settings);
        const deepvein::MainScreenReport report(engine, backend, launched);
        const auto online = GoOnline(engine, game, line);
        if (online) {
            backend.SetErrands([&online = *online] {
                using Errands = deepvein::engine::SdlBackend::Errands;
                if (!online.RequestsOut()) {
                    return Errands::Idle;
                }
                return online.DeliverAnswers() > 0 ? Errands::Done : Errands::Pending;
            });
        }
        // The game asks for it at launch; the window is what can honour it.
        const deepvein::engine::Subscription awake = engine.ServicesEvent().Subscribe(
            [&] { backend.KeepScreenAwake(game.GetPlatform().ScreenNeverSleeps()); });
        Load(engine, game, line);
        if (line.drive) {
            FirstFrame(backend, line);
            deepvein::engine::Driver driver(engine, backend);
            deepvein::GameProgram::RegisterCommands(driver);
            deepvein::RegisterStateCommands(driver, game.Prefs(),
                                            game.GetPlatform().SystemClipboard(),
                                            online ? &online->Services().saves : nullptr);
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
    const auto launched = deepvein::MainScreenReport::Clock::now();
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
    // Before the embedded backend, the web client or the window start their threads.
    const deepvein::StopSignals signals;
    try {
        return line->headless ? RunHeadless(*line, signals) : RunWindow(*line, launched, signals);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "deepvein: %s\n", error.what());
        return 1;
    }
}
