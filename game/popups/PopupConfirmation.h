#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "game/popups/PopupBase.h"

namespace deepvein::engine {
class Text;
}

namespace deepvein {

class IConfirmation;

// A yes/no question: "yes" calls the asker back once and closes; "no" only closes, and the asker
// hears nothing of it.
class PopupConfirmation : public PopupBase {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    void Initialize(IConfirmation* confirmation, std::string description);
    // Bound to the yes button.
    void Confirmated();

private:
    engine::Text* _description = nullptr;
    IConfirmation* _confirmation = nullptr;
};

}  // namespace deepvein
