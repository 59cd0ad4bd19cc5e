#pragma once

#include <string>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {
class AnimationPlayer;
class Image;
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class PointerClick;

// The hint bar over the mine: what is left of the quest, shown by the quest panel's start
// button and gone at the next tap on the ore.
class QuestCompleteBar : public engine::Component {
public:
    static constexpr const char* kShowClip = "QuestInfoShow";

    struct Parts {
        engine::Image* icon = nullptr;
        engine::Text* description = nullptr;
        engine::AnimationPlayer* animation = nullptr;
    };

    // Builds the hidden bar filling `parent`.
    static QuestCompleteBar& Template(engine::Node& parent);

    explicit QuestCompleteBar(Parts parts) : _parts(parts) {}

    void EnableQuestInfo(const std::string& icon, const std::string& text);
    void DisableQuestInfo();

protected:
    void OnDisable() override;

private:
    Parts _parts;
    PointerClick* _pointer = nullptr;
    engine::Subscription _click;
};

}  // namespace deepvein
