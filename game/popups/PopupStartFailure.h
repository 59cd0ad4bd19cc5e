#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "game/popups/PopupBase.h"

namespace deepvein::engine {
class Button;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class LocalizedText;

// Where the start-up stopped: why, and the ways on the player still has, so no failure at start
// leaves them in front of a popup they cannot leave. The buttons only call back; the start-up
// decides what each does and closes the popup.
class PopupStartFailure : public PopupBase {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    // `actionKey` labels the way on ("TryAgain", "KeepPlaying"); without an `action` the popup
    // offers quitting only.
    void Initialize(std::string description, std::string actionKey, std::function<void()> action,
                    std::function<void()> quit);
    // Bound to the buttons; each calls back at most once.
    void Act();
    void Quit();

private:
    engine::Text* _description = nullptr;
    engine::Button* _actionButton = nullptr;
    LocalizedText* _actionLabel = nullptr;
    std::function<void()> _action;
    std::function<void()> _quit;
};

}  // namespace deepvein
