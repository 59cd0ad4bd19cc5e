#pragma once

#include <memory>

#include "engine/scene/Node.h"
#include "game/popups/PopupBase.h"

namespace deepvein {

class BonusItem;
class DescriptionItem;

// The bonuses on offer: rating the game, then the community page, each a row that runs its own
// offer. Only these two are listed; the other bonuses keep their saved flags.
class PopupBonuses : public PopupBase {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    void Initialize();
    // The loading indicator while the web API is asked.
    void SwitchIconLoad(bool isActive);

private:
    DescriptionItem* _reviewHeading = nullptr;
    BonusItem* _reviewItem = nullptr;
    DescriptionItem* _communityHeading = nullptr;
    BonusItem* _communityItem = nullptr;
    engine::Node* _iconLoad = nullptr;
};

}  // namespace deepvein
