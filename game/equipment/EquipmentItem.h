#pragma once

#include <string>

#include "engine/core/Rect.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {
class AnimationPlayer;
class Image;
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class Equipment;
class EquipmentUseBtn;
class Localization;

// A piece's row in the tools panel: icon, name, what it does, and its timer button.
class EquipmentItem : public engine::Component {
public:
    struct Parts {
        engine::Image* icon = nullptr;
        engine::Text* name = nullptr;
        engine::Text* description = nullptr;
        EquipmentUseBtn* button = nullptr;
        engine::Image* bg = nullptr;  // highlight, flashed by `lighting`
        engine::AnimationPlayer* lighting = nullptr;
    };

    // Builds a row named `name` under `parent` at `rect`.
    static EquipmentItem& Template(engine::Node& parent, std::string name, engine::Rect rect);

    explicit EquipmentItem(Parts parts) : _parts(parts) {}

    EquipmentItem& Initialize(Equipment& equipment);

    engine::AnimationPlayer& Lighting() const { return *_parts.lighting; }
    const Parts& GetParts() const { return _parts; }

protected:
    void OnDisable() override;
    void OnDestroy() override { _localization.Unsubscribe(); }

private:
    void UpdateText();

    Parts _parts;
    Equipment* _equipment = nullptr;
    Localization* _lang = nullptr;
    engine::Subscription _localization;
};

}  // namespace deepvein
