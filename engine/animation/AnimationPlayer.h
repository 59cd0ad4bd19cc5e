#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {

// Plays named clips on its node, advanced by game time after Update. A clip that ends leaves
// the node as its last frame set it; playing restarts from the beginning.
class AnimationPlayer : public Component {
public:
    void AddClip(AnimationClip clip);
    bool HasClip(std::string_view name) const;

    // Starts the clip from its beginning (a running one is cut short without its end callback).
    // `onEnd` runs when a non-looping clip reaches its end. False for an unknown name.
    bool Play(std::string_view name, std::function<void()> onEnd = {});
    void Stop();
    bool IsPlaying() const { return _current != nullptr; }
    bool IsPlaying(std::string_view name) const;
    // The playing clip's name, empty when none plays.
    std::string_view CurrentClip() const;

    // Moves the playing clip on; called by the engine once a frame.
    void Advance(double seconds);

    // Raised with the clip's name when a non-looping clip ends, after its own callback.
    EventView<const std::string&> FinishedEvent() { return EventView(_finishedEvent); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<AnimationClip> _clips;
    const AnimationClip* _current = nullptr;
    double _time = 0.0;
    std::function<void()> _onEnd;
    Event<const std::string&> _finishedEvent;
};

}  // namespace deepvein::engine
