#pragma once

#include "engine/scene/Component.h"
#include "game/ui/UiClips.h"

namespace deepvein {

class Sound;

// The common part of every popup: its click and close sounds and closing, which destroys it.
class PopupBase : public engine::Component {
public:
    explicit PopupBase(UiClips clips)
        : _click(std::move(clips.click)), _close(std::move(clips.close)) {}

    // Plays the click as an effect, without random pitch.
    void ClickSound();
    // Plays the close sound when asked, then destroys the popup.
    void ClosePopup(bool isSound);

protected:
    void Awake() override;
    deepvein::Sound& GetSound() const { return *_sound; }

private:
    std::shared_ptr<const engine::AudioClip> _click;
    std::shared_ptr<const engine::AudioClip> _close;
    deepvein::Sound* _sound = nullptr;
};

}  // namespace deepvein
