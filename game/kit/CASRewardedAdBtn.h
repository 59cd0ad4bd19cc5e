#pragma once

#include <string>

#include "game/kit/CASAdBtn.h"

namespace deepvein {

class VideoAd;

// The button that shows a rewarded video for its reward (shops, equipment, quests, offline
// earnings).
class CASRewardedAdBtn : public CASAdBtn {
public:
    // Builds the button (label, video icon, spinner) filling `place` and answers it.
    static CASRewardedAdBtn& Template(ui::Box place, std::string name = "AdBtn");

    CASRewardedAdBtn(Parts parts, Look look) : CASAdBtn(parts, look) {}

    // `ad` is the rewarded format (AdFormats::Rewarded()); a null one behaves as a format that
    // never loads.
    void Initialize(IReward& reward, VideoAd* ad, std::string text);
};

}  // namespace deepvein
