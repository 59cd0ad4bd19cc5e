#pragma once

#include <string>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/PlayerName.h"

namespace deepvein::engine {
class Platform;
}

namespace deepvein {

class Localization;
class Sound;
class Server;
class FirebaseAuthificator;
class FirebaseFirestoreDB;
class FirebaseSync;
class Gold;
class Gem;

// The long-lived components the game root carries; the root's template fills them in.
struct GameMembers {
    engine::Platform* platform = nullptr;  // the device: version, clipboard, addresses, quit
    Localization* lang = nullptr;
    Sound* sound = nullptr;
    Server* server = nullptr;
    FirebaseAuthificator* auth = nullptr;
    FirebaseFirestoreDB* db = nullptr;
    FirebaseSync* sync = nullptr;
    Gold* gold = nullptr;
    Gem* gem = nullptr;
};

// The game root: one per run, the way every component reaches the others through Instance().
class Game : public engine::Component {
public:
    explicit Game(GameMembers members) : _members(members) {}

    // The registered root, or null when none is registered or its node is gone.
    static Game* Instance() { return _instance.Get(); }

    // Registers this root; a second one logs a warning and destroys its own node. Returns this.
    Game& Initialize();

    // Each names its type in full: the member names shadow the class names.
    engine::Platform& Platform() const { return *_members.platform; }
    deepvein::Localization& Lang() const { return *_members.lang; }
    deepvein::Sound& Sound() const { return *_members.sound; }
    deepvein::Server& Server() const { return *_members.server; }
    FirebaseAuthificator& Auth() const { return *_members.auth; }
    FirebaseFirestoreDB& DB() const { return *_members.db; }
    FirebaseSync& Sync() const { return *_members.sync; }
    deepvein::Gold& Gold() const { return *_members.gold; }
    deepvein::Gem& Gem() const { return *_members.gem; }

    const std::string& PlayerName() const { return _playerName; }
    // The stored name, or a newly generated one when there is none (a new player, an empty
    // rename).
    void LoadPlayerName(std::string name) {
        _playerName = name.empty() ? GeneratePlayerName() : std::move(name);
    }

private:
    // The one registered instance; a Ref, so a destroyed root reads as unset.
    static inline engine::Ref<Game> _instance;

    GameMembers _members;
    std::string _playerName;
};

}  // namespace deepvein
