#pragma once

#include "engine/events/EventView.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace deepvein {

class VideoAd;

// The ad formats as the rest of the game reaches them: the ads feature registers its advertising
// root here, so the features and the screens use the formats without including the ads folder.
class AdFormats {
public:
    // The registered formats, or null when none are registered or their root is gone.
    static AdFormats* Instance() { return _owner ? _formats : nullptr; }

    // Each may be null.
    virtual VideoAd* Rewarded() = 0;
    virtual VideoAd* Interstitial() = 0;
    virtual bool HasBanner() const = 0;
    // Canvas pixels at the bottom the banner keeps free (0 without a banner or while it hides).
    virtual float BannerRoom() const = 0;
    // Raised with the new BannerRoom() whenever the banner shows or hides; only with a banner.
    virtual engine::EventView<float> BannerRoomEvent() = 0;

protected:
    AdFormats() = default;
    ~AdFormats() = default;

    // Registers `formats` for as long as `owner`'s node lives.
    static void Register(engine::Component& owner, AdFormats& formats) {
        _owner = engine::Ref<engine::Component>(owner);
        _formats = &formats;
    }

private:
    static inline engine::Ref<engine::Component> _owner;
    static inline AdFormats* _formats = nullptr;
};

}  // namespace deepvein
