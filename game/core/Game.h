#pragma once

#include <string>
#include <typeinfo>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/core/FeatureSet.h"
#include "game/core/PlayerName.h"
#include "game/core/ProgrammerError.h"

namespace deepvein::engine {
class Platform;
}

namespace deepvein {

class Localization;
class Sound;
class IServer;
class IAuthificator;
class IDocumentStore;
class FirebaseSync;

// The services every run has, online or not; the root's template fills them all in.
struct GameMembers {
    engine::Platform* platform = nullptr;  // the device: version, clipboard, addresses, quit
    Localization* lang = nullptr;
    Sound* sound = nullptr;
    IServer* server = nullptr;      // the web API and the game clock
    IAuthificator* auth = nullptr;  // who plays
    IDocumentStore* db = nullptr;   // where the player's document lives
    FirebaseSync* sync = nullptr;   // when the game is saved
};

// The game root: one per run, the way every component reaches the others through Instance().
// It carries the services and, as components on its node, every feature's long-lived parts.
class Game : public engine::Component {
public:
    Game(GameMembers members, FeatureSet features)
        : _members(members), _features(std::move(features)) {}

    // The registered root, or null when none is registered or its node is gone.
    static Game* Instance() { return _instance.Get(); }

    // Registers this root; a second one logs a warning and destroys its own node. Returns this.
    Game& Initialize();

    // Each names its type in full: the member names shadow the class names.
    engine::Platform& Platform() const { return *_members.platform; }
    deepvein::Localization& Lang() const { return *_members.lang; }
    deepvein::Sound& Sound() const { return *_members.sound; }
    IServer& Server() const { return *_members.server; }
    IAuthificator& Auth() const { return *_members.auth; }
    IDocumentStore& DB() const { return *_members.db; }
    FirebaseSync& Sync() const { return *_members.sync; }

    // A feature's component on the root (game.Get<Gold>()). One that no registered feature adds
    // is a programmer error and stops the game.
    template <class T>
    T& Get() const {
        T* component = GetNode().GetComponent<T>();
        if (component == nullptr) {
            ProgrammerError(std::string("the game root has no ") + typeid(T).name());
        }
        return *component;
    }

    // The features the game was built with, in start-up order.
    const FeatureSet& Features() const { return _features; }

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
    FeatureSet _features;
    std::string _playerName;
};

}  // namespace deepvein
