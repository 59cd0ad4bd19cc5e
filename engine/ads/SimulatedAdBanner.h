#pragma once

#include <string>

#include "engine/ads/IAdBannerView.h"
#include "engine/ads/IAdScreen.h"
#include "engine/events/Event.h"

namespace deepvein::engine {

// The simulated SDK's banner view: a strip the IAdScreen draws while it is on.
class SimulatedAdBanner final : public IAdBannerView {
public:
    explicit SimulatedAdBanner(IAdScreen* screen) : _screen(screen) {}

    void SetPosition(AdPosition position) override { _position = position; }
    AdPosition Position() const { return _position; }
    void SetActive(bool active) override;
    bool IsActive() const override { return _active; }
    float Height() const override { return kHeight; }
    EventView<> LoadedEvent() override { return EventView(_loaded); }
    EventView<const std::string&> FailedEvent() override { return EventView(_failed); }
    EventView<bool> ActiveEvent() override { return EventView(_activeChanged); }

    bool IsLoaded() const { return _isLoaded; }
    // A disabled banner (settings without one) stays off whatever the game asks.
    void SetEnabled(bool enabled);
    // The simulated network answered.
    void DeliverLoaded();
    void DeliverFailed(const std::string& error);

    // A phone's 50-point banner on this canvas's width.
    static constexpr float kHeight = 76.0f;

private:
    void Apply();

    IAdScreen* _screen = nullptr;
    AdPosition _position = AdPosition::BottomCenter;
    bool _enabled = false;
    bool _wanted = false;  // what the game asked for
    bool _active = false;
    bool _isLoaded = false;
    Event<> _loaded;
    Event<const std::string&> _failed;
    Event<bool> _activeChanged;
};

}  // namespace deepvein::engine
