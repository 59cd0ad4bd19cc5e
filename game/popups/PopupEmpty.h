#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "game/popups/PopupBase.h"

namespace deepvein {

// A popup kind whose content arrives with its feature: for now a titled window that closes.
// The node carries the kind's own name ("PopupGoldShop"), so paths stay the same once it is
// filled in.
class PopupEmpty : public PopupBase {
public:
    static std::unique_ptr<engine::Node> Template(std::string name, std::string titleKey,
                                                  const UiClips& clips);

    using PopupBase::PopupBase;
};

}  // namespace deepvein
