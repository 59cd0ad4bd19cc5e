#pragma once

#include <string>

#include "game/kit/CASAdBtn.h"

namespace deepvein {

class VideoAd;

// The button that shows an interstitial video for its reward (the boost offers).
class CASInterstitialAdBtn : public CASAdBtn {
public:
    // Builds the button (label, video icon, spinner) filling `place` and answers it.
    static CASInterstitialAdBtn& Template(ui::Box place, std::string name = "AdBtn");

    CASInterstitialAdBtn(Parts parts, Look look) : CASAdBtn(parts, look) {}

    // `ad` is the interstitial format (AdFormats::Interstitial()); a null one behaves as a
    // format that never loads.
    void Initialize(IReward& reward, VideoAd* ad, std::string text);
};

}  // namespace deepvein
