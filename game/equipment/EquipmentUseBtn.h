#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {
class Text;
}

namespace deepvein {

class Equipment;
class PopupFactory;
class Sound;

// A piece's timer button: shows the time left, always in whole hours (25:00:00, never days), and
// opens the equipment popup.
class EquipmentUseBtn : public engine::Component {
public:
    explicit EquipmentUseBtn(engine::Text& timer) : _timer(&timer) {}

    void Initialize(Equipment& equipment);
    // Bound to the button.
    void Use();

protected:
    void OnDestroy() override { _timerChange.Unsubscribe(); }

private:
    void ShowTimer(std::int64_t timer);

    engine::Text* _timer;
    std::shared_ptr<const engine::AudioClip> _click;
    PopupFactory* _popup = nullptr;
    Equipment* _equipment = nullptr;
    deepvein::Sound* _sound = nullptr;
    engine::Subscription _timerChange;
};

}  // namespace deepvein
