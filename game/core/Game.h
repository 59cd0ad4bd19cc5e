#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace deepvein {

class Localization;
class Sound;
class Gold;
class Gem;

// The long-lived components the game root carries; the root's template fills them in.
struct GameMembers {
    Localization* lang = nullptr;
    Sound* sound = nullptr;
    Gold* gold = nullptr;
    Gem* gem = nullptr;
};

// The game root: one per run, the way every component reaches the others through Instance().
class Game : public engine::Component {
public:
    explicit Game(GameMembers members) : members_(members) {}

    // The registered root, or null when none is registered or its node is gone.
    static Game* Instance() { return instance_.Get(); }

    // Registers this root; a second one logs a warning and destroys its own node. Returns this.
    Game& Initialize();

    // Each names its type in full: the member names shadow the class names.
    deepvein::Localization& Lang() const { return *members_.lang; }
    deepvein::Sound& Sound() const { return *members_.sound; }
    deepvein::Gold& Gold() const { return *members_.gold; }
    deepvein::Gem& Gem() const { return *members_.gem; }

private:
    // The one registered instance; a Ref, so a destroyed root reads as unset.
    static inline engine::Ref<Game> instance_;

    GameMembers members_;
};

}  // namespace deepvein
