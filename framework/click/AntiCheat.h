#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"
#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/scene/Component.h"

namespace deepvein {

// The developer's tool on the game root: a chosen time scale and an automatic click every few
// ticks. Off, it holds the time scale at normal on every tick, so a tampered speed does not last.
class AntiCheat : public engine::Component {
public:
    struct Settings {
        bool isTimeScaled = false;
        float timeScale = 1.0f;
        std::int32_t defaultTimeScale = 1;
        bool isAutoClick = false;
        float clickSpeed = 5.0f;  // fixed ticks per automatic click
    };

    AntiCheat() = default;
    explicit AntiCheat(Settings settings) : _settings(settings) {}

    // The automatic click, always at (0, 0).
    engine::EventView<engine::Vec2> ClickEvent() {
        return engine::EventView<engine::Vec2>(_clickEvent);
    }

    void SetTimeScaled(bool on, float scale) {
        _settings.isTimeScaled = on;
        _settings.timeScale = scale;
    }
    void SetAutoClick(bool on) { _settings.isAutoClick = on; }

protected:
    void FixedUpdate() override;

private:
    engine::Event<engine::Vec2> _clickEvent;
    Settings _settings;
    std::int32_t _clickCounter = 0;
};

}  // namespace deepvein
