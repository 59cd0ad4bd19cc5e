#pragma once

#include <string>

#include "game/ads/CASAdBtn.h"

namespace deepvein {

class CASRewardedAd;

// The button that shows a rewarded video for its reward (shops, equipment, quests, offline
// earnings).
class CASRewardedAdBtn : public CASAdBtn {
public:
    // Builds the button (label, video icon, spinner) filling `place` and answers it.
    static CASRewardedAdBtn& Template(ui::Box place, std::string name = "AdBtn");

    CASRewardedAdBtn(Parts parts, Look look) : CASAdBtn(parts, look) {}

    // A null `ad` behaves as a format that never loads.
    void Initialize(IReward& reward, CASRewardedAd* ad, std::string text);
};

}  // namespace deepvein
