#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {
class Node;
}

namespace deepvein {

class Boost;

// The boost offer on the main screen: one common and one legendary boost, chosen in the boost
// popup that a press opens. The button goes once pressed.
class RewardedBoostBtn : public engine::Component {
public:
    // A new offer button filling `bar` (the main screen's BoostBar).
    static RewardedBoostBtn& Spawn(engine::Node& bar,
                                   std::shared_ptr<const engine::AudioClip> click);

    explicit RewardedBoostBtn(std::shared_ptr<const engine::AudioClip> click)
        : _click(std::move(click)) {}

    void Initialize(Boost& boostCommon, Boost& boostLegendary);
    // Bound to the button: the popup with the pair, and the button goes.
    void ClickBtn();

    Boost* BoostCommon() const { return _boostCommon; }
    Boost* BoostLegendary() const { return _boostLegendary; }

private:
    std::shared_ptr<const engine::AudioClip> _click;
    Boost* _boostCommon = nullptr;
    Boost* _boostLegendary = nullptr;
};

}  // namespace deepvein
