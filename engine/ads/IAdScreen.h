#pragma once

#include <functional>

#include "engine/ads/AdFormat.h"

namespace deepvein::engine {

// Where the simulated SDK puts its advertisements: a full-screen video above everything, and
// the banner strip. The game draws them (it knows the language and the look).
class IAdScreen {
public:
    virtual ~IAdScreen() = default;

    // Covers the screen with a video of `format` lasting `seconds`; `closed` is called once when
    // the player closes it, with whether the countdown had ended.
    virtual void ShowVideo(AdFormat format, double seconds,
                           std::function<void(bool watchedToEnd)> closed) = 0;
    // Takes the video away without calling its `closed` (the SDK decided the outcome itself).
    virtual void DismissVideo() = 0;
    virtual bool IsShowingVideo() const = 0;

    virtual void ShowBanner(bool shown) = 0;
};

}  // namespace deepvein::engine
