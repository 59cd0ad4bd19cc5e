#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/kit/Box.h"

namespace deepvein {

class IReward;

// A button that grants its reward without condition (the plain claim of the offline gold).
class RewardedFreeBtn : public engine::Component {
public:
    // Builds the button with the localized caption `key` filling `place`, bound to ClickBtn.
    static RewardedFreeBtn& Template(ui::Box place, std::string key, std::string name = "FreeBtn");

    // `reward` must outlive the button.
    void Initialize(IReward& reward) { _reward = &reward; }
    // Bound to the button.
    void ClickBtn();

private:
    IReward* _reward = nullptr;
};

}  // namespace deepvein
