/*
 * Rebuilds one long-lived player document from the running game. GetSync stamps the System
 * section, empties Game and then lets the features overwrite their own sections in place, so the
 * order of those steps decides who has the last word. KeepStoredSections replaces the whole
 * document, so it belongs before the first GetSync.
 */
#include "game/core/SyncData.h"

#include <chrono>

#include "engine/platform/Platform.h"
#include "framework/auth/IAuthificator.h"
#include "framework/server/IServer.h"
#include "game/core/Game.h"
#include "game/core/ProgrammerError.h"

namespace deepvein {
namespace {

protocol::OptionalString Unless(const std::string& value) {
    return value.empty() ? protocol::OptionalString{} : protocol::OptionalString{value};
}

}  // namespace

// Returns a copy, while the member keeps the same content for Document() until the next call.
protocol::PlayerDocument SyncData::GetSync() {
    const Game* game = Game::Instance();
    if (game == nullptr) {
        ProgrammerError("a save was built without a game root");
    }
    WriteSystem(*game);
    _document.Game = {};
    game->Features().Save(*game, _document);
    return _document;
}

void SyncData::KeepStoredSections(const protocol::PlayerDocument& loaded) {
    _document = loaded;
    // Written afresh at every save.
    _document.System = {};
    _document.Game = {};
}

void SyncData::WriteSystem(const Game& game) {
    protocol::SystemSync& system = _document.System;
    const engine::AppInfo& app = game.Platform().App();
    system.InstallerName = Unless(app.installer);
    system.Version = app.version;
    system.Identifier = app.identifier;
    // The server keeps its own ban; the game never claims one.
    system.Ban = false;
    const IAuthificator& auth = game.Auth();
    // The document is reused between saves, so signing out has to overwrite both account fields,
    // or the previous account's values would be saved again.
    system.Email = auth.IsSignedIn() ? Unless(auth.Email()) : protocol::OptionalString{};
    system.AuthUID = auth.IsSignedIn() ? Unless(auth.AuthUID()) : protocol::OptionalString{};
    system.PlayerName = Unless(game.PlayerName());
    system.LastGameTime = protocol::Timestamp::FromTimePoint(std::chrono::system_clock::now());
    system.LocalTime = game.Server().LocalTime();
}

}  // namespace deepvein
