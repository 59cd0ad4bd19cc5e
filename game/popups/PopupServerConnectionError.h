#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "game/popups/PopupBase.h"

namespace deepvein::engine {
class Text;
}

namespace deepvein {

// The server could not be reached (or is under maintenance): the one failure with a way on.
class PopupServerConnectionError : public PopupBase {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    void Initialize(std::string description);
    // Bound to its button: asks the server again, then closes with sound.
    void Reconnect();

private:
    engine::Text* _description = nullptr;
};

}  // namespace deepvein
