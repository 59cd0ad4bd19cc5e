#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace deepvein {

// The popups the wallet opens (a reward shown, the gem shop offered when gems run short). The
// popup layer registers itself here, so gold and gems live in the core beneath it.
class IWalletPopups {
public:
    // The registered popups, or null when none are registered or their node is gone.
    static IWalletPopups* Instance() { return _owner ? _popups : nullptr; }

    // `icon` is a sprite id; `clip` plays (without random pitch) when `isSound` is set.
    virtual void Reward(std::string icon, std::string description, bool isSound,
                        std::shared_ptr<const engine::AudioClip> clip) = 0;
    virtual void GemShop(bool isSwitchBtn) = 0;

protected:
    IWalletPopups() = default;
    ~IWalletPopups() = default;

    // Registers `popups` for as long as `owner`'s node lives.
    static void Register(engine::Component& owner, IWalletPopups& popups) {
        _owner = engine::Ref<engine::Component>(owner);
        _popups = &popups;
    }

private:
    static inline engine::Ref<engine::Component> _owner;
    static inline IWalletPopups* _popups = nullptr;
};

}  // namespace deepvein
