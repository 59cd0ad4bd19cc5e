#pragma once

#include "engine/ads/AdFormat.h"
#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/EnumAdState.h"
#include "game/core/VideoAd.h"

namespace deepvein::engine {
class IAdManager;
}

namespace deepvein {

class IReward;

// One video format (interstitial or rewarded): whether a video is ready, and turning the SDK's
// answers to a show into calls on the IReward that asked for it.
class CASVideoAd : public engine::Component, public VideoAd {
public:
    // Keeps the manager and follows its notifications for this format; a null manager (the SDK
    // did not start) leaves the format Loading for good.
    void Initialize(engine::IAdManager* ads);

    void ShowAd(IReward& reward) override;

    EnumAdState AdState() const override { return _adState; }
    engine::EventView<EnumAdState> UpdateEvent() override {
        return engine::EventView(_updateEvent);
    }
    engine::AdFormat AdType() const { return _adType; }

protected:
    explicit CASVideoAd(engine::AdFormat adType) : _adType(adType) {}

    void OnDestroy() override;

private:
    void OnLoaded();
    void OnFailedToLoad(const std::string& error);
    void OnFailedToShow(const std::string& message);
    void OnFinished();
    void SetState(EnumAdState state);
    // The requester of the video on screen, or null when it was a component whose node has
    // gone while the video played (a closed popup, a scene reload).
    IReward* Requester() const;

    engine::Event<EnumAdState> _updateEvent;
    engine::AdFormat _adType;
    EnumAdState _adState = EnumAdState::Loading;
    // A "loaded" arrived after the last show was asked for (and no failed load since), so a
    // late "failed to show" of that show leaves the new video ready.
    bool _loadedSinceShow = false;
    engine::IAdManager* _ads = nullptr;
    IReward* _reward = nullptr;
    engine::Ref<engine::Component> _rewardOwner;  // set when the requester is a component
    bool _rewardIsComponent = false;
    engine::Subscription _loaded;
    engine::Subscription _failedToLoad;
    engine::Subscription _failedToShow;
    engine::Subscription _finished;
};

}  // namespace deepvein
