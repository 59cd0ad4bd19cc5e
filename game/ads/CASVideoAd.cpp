/*
 * Tracks whether one format has a video ready and carries the result of a show back to whoever
 * asked for it. The manager's events drive the state between Loading and Loaded; ShowAd uses up
 * the loaded video and remembers the requester, and a later finish or failure reaches it through
 * Requester.
 */
#include "game/ads/CASVideoAd.h"

#include <string>

#include "engine/ads/IAdManager.h"
#include "framework/interfaces/IReward.h"
#include "framework/log/Log.h"

namespace deepvein {
namespace {

std::string Named(std::string_view text, engine::AdFormat format) {
    return std::string(text) + " [" + std::string(engine::AdFormatName(format)) + "]";
}

}  // namespace

void CASVideoAd::Initialize(engine::IAdManager* ads) {
    _ads = ads;
    if (_ads == nullptr) {
        return;
    }
    // The manager serves both formats; each keeps to its own.
    _loaded = _ads->LoadedEvent().Subscribe([this](engine::AdFormat format) {
        if (format == _adType) {
            OnLoaded();
        }
    });
    _failedToLoad = _ads->FailedToLoadEvent().Subscribe(
        [this](engine::AdFormat format, const std::string& error) {
            if (format == _adType) {
                OnFailedToLoad(error);
            }
        });
    _failedToShow = _ads->FailedToShowEvent().Subscribe(
        [this](engine::AdFormat format, const std::string& message) {
            if (format == _adType) {
                OnFailedToShow(message);
            }
        });
    // An interstitial finishes when it is closed, a rewarded video when it is completed. Each of
    // these events belongs to one format, so no filter is needed.
    _finished = (_adType == engine::AdFormat::Interstitial ? _ads->InterstitialClosedEvent()
                                                           : _ads->RewardedCompletedEvent())
                    .Subscribe([this] { OnFinished(); });
}

void CASVideoAd::OnDestroy() {
    _loaded = {};
    _failedToLoad = {};
    _failedToShow = {};
    _finished = {};
}

void CASVideoAd::ShowAd(IReward& reward) {
    if (_adState != EnumAdState::Loaded) {
        reward.Invalid();
        return;
    }
    Log::Info(Named("CAS show Ad", _adType));
    _reward = &reward;
    // A requester that is a scene component is also held by a Ref, which reads as unset once it is
    // destroyed. Any other requester is kept as a plain pointer and must outlive the video.
    auto* owner = dynamic_cast<engine::Component*>(&reward);
    _rewardIsComponent = owner != nullptr;
    _rewardOwner = owner != nullptr ? engine::Ref<engine::Component>(*owner)
                                    : engine::Ref<engine::Component>();
    // Cleared before Show, so a load reported from then on counts as a new video.
    _loadedSinceShow = false;
    SetState(EnumAdState::Loading);
    // The manager cannot be null here: Loaded is set only by handlers subscribed to it.
    _ads->Show(_adType);
}

void CASVideoAd::OnLoaded() {
    Log::Info(Named("CAS video loaded", _adType));
    _loadedSinceShow = true;
    SetState(EnumAdState::Loaded);
}

void CASVideoAd::OnFailedToLoad(const std::string& error) {
    Log::Error(Named("Error loading", _adType) + " " + error);
    _loadedSinceShow = false;
    SetState(EnumAdState::Loading);
}

void CASVideoAd::OnFailedToShow(const std::string& message) {
    Log::Error(Named("Error showing", _adType) + " " + message);
    if (IReward* requester = Requester()) {
        requester->Invalid();
    }
    // The failure is about the video asked for, which was consumed by the show; a video that
    // loaded since is still there and must stay usable.
    SetState(_loadedSinceShow ? EnumAdState::Loaded : EnumAdState::Loading);
}

void CASVideoAd::OnFinished() {
    Log::Info(Named("CAS video completed", _adType));
    if (IReward* requester = Requester()) {
        requester->Reward(false);
    }
}

// The flag is needed because an empty Ref alone is ambiguous: it means a destroyed component or a
// requester that never was one.
IReward* CASVideoAd::Requester() const {
    return _rewardIsComponent && !_rewardOwner ? nullptr : _reward;
}

// The state is stored before the event is raised, so a listener that reads AdState sees the new
// value. Listeners are also called when the state repeats.
void CASVideoAd::SetState(EnumAdState state) {
    _adState = state;
    _updateEvent.Raise(state);
}

}  // namespace deepvein
