#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "game/popups/PopupBase.h"

namespace deepvein::engine {
class Text;
}

namespace deepvein {

// A failure the player only needs to read and dismiss.
class PopupErrorSkip : public PopupBase {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    void Initialize(std::string description);
    // Bound to its button: closes with sound.
    void Confirmated() { ClosePopup(true); }

private:
    engine::Text* _description = nullptr;
};

}  // namespace deepvein
