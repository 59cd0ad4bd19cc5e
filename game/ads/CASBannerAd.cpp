/*
 * Drives the manager's banner view and turns its active changes into room heights for listeners;
 * without a manager it stays hidden with room 0.
 */
#include "game/ads/CASBannerAd.h"

#include <string>

#include "engine/ads/IAdManager.h"
#include "framework/log/Log.h"

namespace deepvein {

void CASBannerAd::Initialize(engine::IAdManager* ads) {
    // Matters on a repeated call, where it hides the previous view; on the first there is none
    // yet.
    HideBanner();
    if (ads == nullptr) {
        return;
    }
    _banner = &ads->GetBanner();
    // Subscribed ahead of ShowBanner, so the first activation is reported too; a hide reports 0.
    _active = _banner->ActiveEvent().Subscribe([this](bool) { _roomEvent.Raise(Room()); });
    _loaded = _banner->LoadedEvent().Subscribe([this] {
        Log::Info("CAS banner loaded");
        ShowBanner();
    });
    _failed = _banner->FailedEvent().Subscribe(
        [](const std::string& error) { Log::Info("CAS banner failed to loaded " + error); });
    _banner->SetPosition(engine::AdPosition::BottomCenter);
    ShowBanner();
}

void CASBannerAd::OnDestroy() {
    _loaded = {};
    _failed = {};
    _active = {};
}

void CASBannerAd::ShowBanner() {
    if (_banner != nullptr) {
        _banner->SetActive(true);
    }
}

void CASBannerAd::HideBanner() {
    if (_banner != nullptr) {
        _banner->SetActive(false);
    }
}

bool CASBannerAd::IsShown() const {
    return _banner != nullptr && _banner->IsActive();
}

float CASBannerAd::Room() const {
    return IsShown() ? _banner->Height() : 0.0f;
}

}  // namespace deepvein
