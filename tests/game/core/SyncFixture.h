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
#include "framework/auth/IdentityService.h"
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
        engine::Node& root = engine_.GetScene().CreateRoot("Game");
        GameMembers members;
        members.platform = &platform_;
        members.server = &root.AddComponent<Server>(web_, identity_, ServerSettings{"http://x"});
        members.auth =
            &root.AddComponent<FirebaseAuthificator>(identity_, picker_, platform_, AuthSettings{});
        members.gold = &root.AddComponent<Gold>("icons/gold.svg", nullptr);
        members.gem = &root.AddComponent<Gem>("icons/gem.svg", nullptr);
        root.AddComponent<Game>(members).Initialize();
    }
    // The components go first: they hold on to the services declared after the engine.
    ~SyncFixture() override { engine_.GetScene().Clear(); }

    Game& GetGame() { return *Game::Instance(); }

    engine::testing::CapturedLog log_;
    engine::Engine engine_;
    engine::Platform platform_{engine::AppInfo{"1.2.3", "com.deepvein.game", ""}, "English",
                               std::make_unique<engine::MemoryClipboard>(),
                               std::make_unique<engine::RecordingUrlOpener>()};
    engine::WebClient web_{std::make_unique<engine::ScriptedWebTransport>(
        [](const engine::WebRequest&) { return std::optional<engine::WebResponse>{}; })};
    RememberedSignIn remembered_{std::filesystem::path{}};
    IdentityService identity_{web_, BackendAddress("http://x"), remembered_,
                              engine::EventView(engine_.ServicesEvent)};
    ScriptedAccountChooser chooser_{engine::EventView(engine_.ServicesEvent)};
    AccountPicker picker_{web_, BackendAddress("http://x"), chooser_};
};

}  // namespace deepvein::testing
