#include "game/core/SyncData.h"

#include <cassert>
#include <chrono>

#include "engine/platform/Platform.h"
#include "framework/auth/FirebaseAuthificator.h"
#include "framework/server/Server.h"
#include "game/core/Game.h"
#include "game/resources/Gem.h"
#include "game/resources/Gold.h"

namespace deepvein {
namespace {

protocol::OptionalString Unless(const std::string& value) {
    return value.empty() ? protocol::OptionalString{} : protocol::OptionalString{value};
}

// Every machine runs for good, whatever a document says.
protocol::ProductionSync AllMachinesOn() {
    protocol::ProductionSync production;
    production.DieselGenerator.IsActive = true;
    production.OxygenCylinders.IsActive = true;
    production.AdditionalMine.IsActive = true;
    production.Seismograph.IsActive = true;
    return production;
}

}  // namespace

protocol::PlayerDocument SyncData::NewDocument() {
    protocol::PlayerDocument document;
    document.Production = AllMachinesOn();
    return document;
}

protocol::PlayerDocument SyncData::GetSync() {
    const Game* game = Game::Instance();
    assert(game != nullptr && "the game root builds the document");
    WriteSystem(*game);
    _document.Game = {};
    WriteResources(*game);
    return _document;
}

void SyncData::KeepStoredSections(const protocol::PlayerDocument& loaded) {
    _document.Equipment = loaded.Equipment;
    _document.Production = AllMachinesOn();
    _document.Pickaxe = loaded.Pickaxe;
    _document.Boost = loaded.Boost;
    _document.Miners = loaded.Miners;
    _document.CurrentQuest = loaded.CurrentQuest;
    _document.Bonuses = loaded.Bonuses;
    _document.Tutorial = loaded.Tutorial;
    _document.Statistic = loaded.Statistic;
}

void SyncData::WriteSystem(const Game& game) {
    protocol::SystemSync& system = _document.System;
    const engine::AppInfo& app = game.Platform().App();
    system.InstallerName = Unless(app.installer);
    system.Version = app.version;
    system.Identifier = app.identifier;
    // The server keeps its own ban; the game never claims one.
    system.Ban = false;
    const FirebaseAuthificator& auth = game.Auth();
    system.Email = auth.IsSignedIn() ? Unless(auth.Email()) : protocol::OptionalString{};
    system.AuthUID = auth.IsSignedIn() ? Unless(auth.AuthUID()) : protocol::OptionalString{};
    system.PlayerName = Unless(game.PlayerName());
    system.LastGameTime = protocol::Timestamp::FromTimePoint(std::chrono::system_clock::now());
    system.LocalTime = game.Server().LocalTime();
}

void SyncData::WriteResources(const Game& game) {
    _document.Resources.Gold = game.Gold().Amount().ToStruct();
    _document.Resources.Gem = game.Gem().Amount();
}

}  // namespace deepvein
