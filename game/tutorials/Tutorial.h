#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/events/EventView.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "game/tutorials/EnumTutorial.h"
#include "game/tutorials/TutorialSettings.h"
#include "protocol/PlayerDocument.h"

namespace deepvein {

class IBottomBarReveal;

// The step-by-step reveal of the main screen: a new player sees only the ore, and each panel
// button, the gem bar and the side buttons appear for good once the lifetime tap count reaches
// their threshold. The flags travel in the saved document.
class Tutorial : public engine::Component {
public:
    // The lifetime tap count, already counting the tap being told of.
    using TapCount = std::function<std::int64_t()>;

    explicit Tutorial(TutorialSettings settings) : _settings(settings) {}

    void Initialize(const protocol::TutorialSync& tutorial, TapCount taps);
    // Shows or hides the screen's elements by the flags.
    void InitializeCanvas(IBottomBarReveal& canvas);
    // Called after each tap has been counted: completes every step whose threshold is reached.
    void AddTap();
    // Calls AddTap on each tap the ore announces; replaces the ore followed before.
    void FollowTaps(engine::EventView<> taps) {
        _tapSubscription = taps.Subscribe([this] { AddTap(); });
    }

    bool IsDone(EnumTutorial step) const { return _done[static_cast<std::size_t>(step)]; }
    protocol::TutorialSync Sync() const;

private:
    std::int64_t Threshold(EnumTutorial step) const;
    void Show(EnumTutorial step, bool isActive);

    TutorialSettings _settings;
    std::array<bool, kTutorialSteps> _done{};
    TapCount _taps;
    IBottomBarReveal* _canvas = nullptr;
    engine::Subscription _tapSubscription;
};

}  // namespace deepvein
