/*
 * Starts the ad SDK and passes the one manager it builds to whichever of the banner, interstitial
 * and rewarded formats were supplied. Awake registers the first root and then initializes it,
 * while the accessors answer from the pointers given at construction, so a missing format reads as
 * null or as zero room.
 */
#include "game/ads/CASAd.h"

#include "engine/ads/IAdManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/log/Log.h"
#include "game/ads/CASBannerAd.h"
#include "game/ads/CASInterstitialAd.h"
#include "game/ads/CASRewardedAd.h"
#include "game/core/ProgrammerError.h"

namespace deepvein {

void CASAd::Awake() {
    // A duplicate has to leave before Register and Initialize, or it would replace the
    // registration and build a second manager.
    if (_instance) {
        Log::Warning("Initialize duplicate " + GetNode().Name() + ", destroy this");
        GetNode().Destroy();
        return;
    }
    _instance = engine::Ref<CASAd>(*this);
    Register(*this, *this);
    Initialize();
}

VideoAd* CASAd::Rewarded() {
    return _formats.rewarded;
}

VideoAd* CASAd::Interstitial() {
    return _formats.interstitial;
}

float CASAd::BannerRoom() const {
    return _formats.banner != nullptr ? _formats.banner->Room() : 0.0f;
}

engine::EventView<float> CASAd::BannerRoomEvent() {
    if (_formats.banner == nullptr) {
        ProgrammerError("the banner's room followed where the ads show no banner");
    }
    return _formats.banner->RoomEvent();
}

void CASAd::Initialize() {
    _ads = _sdk.BuildManager(_androidGameId);
    if (_formats.banner != nullptr) {
        _formats.banner->Initialize(_ads);
    }
    if (_formats.interstitial != nullptr) {
        _formats.interstitial->Initialize(_ads);
    }
    if (_formats.rewarded != nullptr) {
        _formats.rewarded->Initialize(_ads);
    }
    // The next scene's root then finds _instance still set and takes the duplicate branch in
    // Awake.
    GetScene().KeepAcrossLoads(GetNode());
}

}  // namespace deepvein
