#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/scene/Component.h"
#include "framework/values/SafeValue.h"

namespace deepvein {

class IReward;

// The player's gems, the scarce whole-number currency: earned from quests, ads and bonuses,
// spent on equipment, quest skips and gold. Never below zero.
class Gem : public engine::Component {
public:
    // `icon` (a sprite id) and `rewardClip` are what the reward popup shows and plays.
    Gem(std::string icon, std::shared_ptr<const engine::AudioClip> rewardClip);

    void Initialize(std::int32_t amount);
    // Checks that the popups exist, which they do only once the interface has been built.
    void PostInitialize();

    // Adds (or, negative, takes) gems; the amount stops at 0.
    void Add(std::int32_t amount);
    // A reward: added, then shown in the reward popup (with its chime when `isSound`).
    void AddWrapper(std::int32_t amount, bool isSound);
    // Pays `amount` and grants `reward`; with too few gems, refuses through Invalid and offers
    // the gem shop instead.
    void SubWrapper(IReward& reward, std::int32_t amount);
    bool HasKey(std::int32_t amount) const { return _amount.Value() >= amount; }

    std::int32_t Amount() const { return _amount.Value(); }

    // After every change of the amount.
    engine::EventView<> UpdateEvent() { return engine::EventView<>(_updateEvent); }

private:
    void Set(std::int64_t amount);

    engine::Event<> _updateEvent;
    std::string _icon;
    std::shared_ptr<const engine::AudioClip> _rewardClip;
    SafeInt _amount;
    bool _isPostInitialized = false;
};

}  // namespace deepvein
