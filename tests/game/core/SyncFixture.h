#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/app/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/web/ScriptedWebTransport.h"
#include "engine/web/WebClient.h"
#include "framework/auth/AccountPicker.h"
#include "framework/auth/FirebaseAuthificator.h"
#include "framework/auth/IdentityClient.h"
#include "framework/auth/RememberedSignIn.h"
#include "framework/auth/ScriptedAccountChooser.h"
#include "framework/server/Server.h"
#include "game/core/Game.h"
#include "game/resources/Gem.h"
#include "game/resources/Gold.h"
#include "tests/engine/support/CapturedLog.h"

namespace deepvein::testing {

// The smallest game root the saved document is built from and handed to: the clock, the
// account, gold and gems, with no network behind them (nobody signs in).
class SyncFixture : public ::testing::Test {
protected:
    SyncFixture() {
        engine::Node& root = _engine.GetScene().CreateRoot("Game");
        GameMembers members;
        members.platform = &_platform;
        members.server = &root.AddComponent<Server>(_web, _identity, ServerSettings{"http://x"});
        members.auth =
            &root.AddComponent<FirebaseAuthificator>(_identity, _picker, _platform, AuthSettings{});
        members.gold = &root.AddComponent<Gold>("icons/gold.svg", nullptr);
        members.gem = &root.AddComponent<Gem>("icons/gem.svg", nullptr);
        root.AddComponent<Game>(members).Initialize();
    }
    // The components go first: they hold on to the services declared after the engine.
    ~SyncFixture() override { _engine.GetScene().Clear(); }

    Game& GetGame() { return *Game::Instance(); }

    engine::testing::CapturedLog _log;
    engine::Engine _engine;
    engine::Platform _platform{engine::AppInfo{"1.2.3", "com.deepvein.game", ""}, "English",
                               std::make_unique<engine::MemoryClipboard>(),
                               std::make_unique<engine::RecordingUrlOpener>()};
    engine::WebClient _web{std::make_unique<engine::ScriptedWebTransport>(
        [](const engine::WebRequest&) { return std::optional<engine::WebResponse>{}; })};
    RememberedSignIn _remembered{std::filesystem::path{}};
    IdentityClient _identity{_web, BackendAddress("http://x"), _remembered,
                             engine::EventView(_engine.ServicesEvent)};
    ScriptedAccountChooser _chooser{engine::EventView(_engine.ServicesEvent)};
    AccountPicker _picker{_web, BackendAddress("http://x"), _chooser};
};

}  // namespace deepvein::testing
