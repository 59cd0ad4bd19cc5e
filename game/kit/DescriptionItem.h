#pragma once

#include <string>

#include "engine/core/Rect.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class Localization;

// A section heading inside a list ("Gold", "Equipment"), re-titled whenever the language changes.
class DescriptionItem : public engine::Component {
public:
    // A heading row named `name` under `parent` at `rect`.
    static DescriptionItem& Template(engine::Node& parent, std::string name, engine::Rect rect);

    explicit DescriptionItem(engine::Text& description) : _description(&description) {}

    void Initialize(std::string descriptionKey);

protected:
    void OnDestroy() override { _localizationSubscription.Unsubscribe(); }

private:
    void Refresh();

    engine::Text* _description;
    Localization* _lang = nullptr;
    std::string _descriptionKey;
    engine::Subscription _localizationSubscription;
};

}  // namespace deepvein
