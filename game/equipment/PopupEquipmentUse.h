#pragma once

#include <cstdint>
#include <memory>

#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "game/popups/PopupBase.h"

namespace deepvein::engine {
class Image;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class Equipment;
class EquipmentUseItem;

// The equipment popup: what a piece does, its two offers of time (an advertisement, gems) and
// the time it has left, counting down while the popup is open.
class PopupEquipmentUse : public PopupBase {
public:
    struct Parts {
        engine::Image* icon = nullptr;
        engine::Text* name = nullptr;  // in upper case
        engine::Text* description = nullptr;
        EquipmentUseItem* adItem = nullptr;
        EquipmentUseItem* gemItem = nullptr;
        engine::Text* timer = nullptr;
    };

    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    void Initialize(Equipment& equipment);

    const Parts& GetParts() const { return _parts; }

private:
    void ShowTimer(std::int64_t timer);

    Parts _parts;
    Equipment* _equipment = nullptr;
    engine::Subscription _timerChange;
};

}  // namespace deepvein
