#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "game/popups/PopupBase.h"

namespace deepvein::engine {
class Text;
}

namespace deepvein {

// Where the game cannot go on: it shows why and offers no way out.
class PopupError : public PopupBase {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    void Initialize(std::string description);

private:
    engine::Text* _description = nullptr;
};

}  // namespace deepvein
