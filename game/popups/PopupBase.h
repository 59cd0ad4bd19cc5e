#pragma once

#include "engine/scene/Component.h"
#include "game/kit/UiClips.h"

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
    // Taken where first needed, not at Awake: a popup opened while the popup layer is hidden
    // (during a shower of falling gold) is initialized before its Awake runs.
    deepvein::Sound& GetSound() const;

private:
    std::shared_ptr<const engine::AudioClip> _click;
    std::shared_ptr<const engine::AudioClip> _close;
};

}  // namespace deepvein
