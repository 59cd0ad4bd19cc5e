#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Node.h"
#include "game/popups/PopupBase.h"

namespace deepvein::engine {
class Image;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

// What the player was just given: its picture, how much, and its chime.
class PopupReward : public PopupBase {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    // Shows `icon` (a sprite id) and the text; plays `clip` when `isSound` is set.
    void Initialize(std::string icon, std::string description, bool isSound,
                    std::shared_ptr<const engine::AudioClip> clip);

private:
    engine::Image* _icon = nullptr;
    engine::Text* _description = nullptr;
};

}  // namespace deepvein
