#pragma once

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {
class IAdBannerView;
class IAdManager;
}  // namespace deepvein::engine

namespace deepvein {

// The banner at the bottom of the screen, and the room it takes there, which the main screen
// keeps free while the banner shows.
class CASBannerAd : public engine::Component {
public:
    // Creates the banner view, puts it at the bottom and switches it on.
    void Initialize(engine::IAdManager* ads);

    void ShowBanner();
    // Does nothing while no view exists.
    void HideBanner();

    bool IsShown() const;
    // The height the banner takes at the bottom of the screen: 0 while it is hidden.
    float Room() const;
    // Raised with the new Room() whenever the banner shows or hides.
    engine::EventView<float> RoomEvent() { return engine::EventView(_roomEvent); }

protected:
    void OnDestroy() override;

private:
    engine::Event<float> _roomEvent;
    engine::IAdBannerView* _banner = nullptr;
    engine::Subscription _loaded;
    engine::Subscription _failed;
    engine::Subscription _active;
};

}  // namespace deepvein
