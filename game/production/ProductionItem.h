#pragma once

#include "engine/core/Rect.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {
class Image;
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class Localization;
class Production;

// A machine's row in the tools panel: icon, name, the description with its bonus, and the
// "owned" mark. Nothing to buy: every player owns every machine.
class ProductionItem : public engine::Component {
public:
    struct Parts {
        engine::Image* icon = nullptr;
        engine::Text* name = nullptr;
        engine::Text* description = nullptr;
        engine::Node* bought = nullptr;
    };

    // Builds the row named `name` under `parent` at `rect`.
    static ProductionItem& Template(engine::Node& parent, const char* name, engine::Rect rect);

    explicit ProductionItem(Parts parts) : _parts(parts) {}

    ProductionItem& Initialize(Production& production);

    const Parts& GetParts() const { return _parts; }

protected:
    void OnDestroy() override { _localization.Unsubscribe(); }

private:
    void UpdateText();

    Parts _parts;
    Production* _production = nullptr;
    Localization* _lang = nullptr;
    engine::Subscription _localization;
};

}  // namespace deepvein
