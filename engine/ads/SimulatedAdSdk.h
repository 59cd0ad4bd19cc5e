#pragma once

// The ad mediation SDK of this game's platform layer: there is no real ad network here, so this
// stands in for one. It supports:
// - one manager per process, built by the first BuildManager;
// - interstitial and rewarded videos that load by themselves after the configured delay, at start
//   and again after every show or failure, each load failing at the configured rate;
// - shows that fail at the configured rate or when nothing is loaded, otherwise put a video on
//   the IAdScreen and answer "closed" (interstitial) or "completed" (rewarded, watched to its end);
// - one bottom banner that "loads" after the load delay;
// - every notification delivered from the engine's delayed calls on the main thread, never from a
//   thread; and calls for tests and the driver to load, finish or fail at once.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/ads/AdSettingsSource.h"
#include "engine/ads/IAdManager.h"
#include "engine/ads/IAdScreen.h"
#include "engine/ads/SimulatedAdBanner.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {

class SimulatedAdSdk : public Component, public IAdSdk, public IAdManager {
public:
    // `screen` shows the videos and the banner; without one a shown video waits for a test call.
    SimulatedAdSdk(AdSettingsSource settings, IAdScreen* screen)
        : _source(std::move(settings)), _screen(screen), _banner(screen) {}

    // ---- IAdSdk ----
    IAdManager* BuildManager(const std::string& managerId) override;

    // ---- IAdManager ----
    EventView<AdFormat> LoadedEvent() override { return EventView(_loaded); }
    EventView<AdFormat, const std::string&> FailedToLoadEvent() override {
        return EventView(_failedToLoad);
    }
    EventView<AdFormat, const std::string&> FailedToShowEvent() override {
        return EventView(_failedToShow);
    }
    EventView<> InterstitialClosedEvent() override { return EventView(_interstitialClosed); }
    EventView<> RewardedCompletedEvent() override { return EventView(_rewardedCompleted); }
    void Show(AdFormat format) override;
    IAdBannerView& GetBanner() override { return _banner; }

    // ---- What tests, the driver and the game's status read ----
    bool Started() const { return _started; }
    int StartCount() const { return _startCount; }
    const std::string& ManagerId() const { return _managerId; }
    bool IsReady(AdFormat format) const { return Slot(format).ready; }
    const SimulatedAdBanner& Banner() const { return _banner; }
    // The format of the video on screen (shown and not yet answered).
    std::optional<AdFormat> ShownFormat() const { return _shown; }
    // The settings in force (the defaults until a file has been read).
    const AdSimulationSettings& Settings() const { return _settings; }
    void SetSettings(const AdSimulationSettings& settings) { _settings = settings; }

    // ---- Calls that act at once, for tests and the driver ----
    // The format's pending load succeeds now (a "loaded" is raised if it was not ready).
    void LoadNow(AdFormat format);
    void LoadAllNow();
    // The format's pending load fails now with `error`.
    void FailLoadNow(AdFormat format, const std::string& error);
    // While held, no load finishes by itself (videos stay unloaded until LoadNow).
    void HoldLoads(bool held);
    // The video on screen plays to its end: the interstitial closes, the rewarded one completes.
    void CompleteShownVideo();
    // The video on screen is closed before its countdown ended: an interstitial still counts
    // as closed; a rewarded one reports nothing.
    void CloseShownVideoEarly();
    // The video on screen fails to show with `message`.
    void FailShownVideo(const std::string& message);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct FormatSlot {
        bool ready = false;
        bool loading = false;
    };
    FormatSlot& Slot(AdFormat format) { return _slots[static_cast<std::size_t>(format)]; }
    const FormatSlot& Slot(AdFormat format) const {
        return _slots[static_cast<std::size_t>(format)];
    }
    static std::string LoadInvokeName(AdFormat format);
    bool ApplySettingsIfArrived();
    void StartLoading();
    void ScheduleLoad(AdFormat format, double delaySeconds);
    void FinishLoad(AdFormat format);
    void ScheduleBannerLoad();
    // "Failed to show" for the show numbered `token`, delivered on a later frame as a real SDK
    // answers; FailShow raises it and then starts whatever load the format needs.
    void FailShowLater(AdFormat format, std::uint64_t token, const std::string& message);
    void FailShow(AdFormat format, const std::string& message);
    void OnVideoClosed(AdFormat format, bool watchedToEnd);
    void EndShown();
    static bool Draw(double rate);

    AdSettingsSource _source;
    IAdScreen* _screen = nullptr;
    AdSimulationSettings _settings;
    bool _settingsArrived = false;
    bool _started = false;
    int _startCount = 0;
    std::string _managerId;
    bool _held = false;
    std::array<FormatSlot, 2> _slots{};
    std::optional<AdFormat> _shown;
    std::uint64_t _showToken = 0;  // tells a stale delayed answer from the current show's
    SimulatedAdBanner _banner;

    Event<AdFormat> _loaded;
    Event<AdFormat, const std::string&> _failedToLoad;
    Event<AdFormat, const std::string&> _failedToShow;
    Event<> _interstitialClosed;
    Event<> _rewardedCompleted;
};

}  // namespace deepvein::engine
