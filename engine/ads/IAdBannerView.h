#pragma once

#include <string>

#include "engine/events/EventView.h"

namespace deepvein::engine {

// Where a banner view sits on the screen.
enum class AdPosition { BottomCenter, TopCenter };

// A banner view handed out by the ad manager: a strip the manager fills and the game switches on
// and off.
class IAdBannerView {
public:
    virtual ~IAdBannerView() = default;

    virtual void SetPosition(AdPosition position) = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;
    // Logical canvas pixels the strip takes while it is on.
    virtual float Height() const = 0;

    virtual EventView<> LoadedEvent() = 0;
    virtual EventView<const std::string&> FailedEvent() = 0;  // the SDK's error text
    // Raised whenever the strip is switched on or off, with its new state.
    virtual EventView<bool> ActiveEvent() = 0;
};

}  // namespace deepvein::engine
