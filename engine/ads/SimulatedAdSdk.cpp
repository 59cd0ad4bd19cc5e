/*
 * Runs one cycle for each video format: a load makes the format's slot ready, Show uses that video
 * up, and the close or failure that follows leads to the next load. Waits are delayed calls named
 * after the format, so a pending load can be cancelled and settled at once. Automatic loading
 * begins when the manager has been built and the settings have arrived, whichever comes last.
 */
#include "engine/ads/SimulatedAdSdk.h"

#include <string>

#include "engine/core/Random.h"

namespace deepvein::engine {
namespace {

// A failed load is tried again after at least this long, so a failure rate of 1 does not spin.
constexpr double kRetrySeconds = 1.0;
constexpr const char* kBannerLoad = "BannerLoad";

}  // namespace

IAdManager* SimulatedAdSdk::BuildManager(const std::string& managerId) {
    if (_started) {
        // A repeated call gets the same manager; its identifier is ignored and the start count
        // stays at 1.
        return this;
    }
    _started = true;
    ++_startCount;
    _managerId = managerId;
    if (ApplySettingsIfArrived()) {
        StartLoading();
    }
    return this;
}

// Once the settings have arrived the source is not asked again, so values given later through
// SetSettings stay in force.
bool SimulatedAdSdk::ApplySettingsIfArrived() {
    if (!_settingsArrived) {
        if (std::optional<AdSimulationSettings> settings = _source.TryGet()) {
            _settings = *settings;
            _settingsArrived = true;
        }
    }
    return _settingsArrived;
}

void SimulatedAdSdk::StartLoading() {
    _banner.SetEnabled(_settings.banner);
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        // LoadNow may have made a format ready while the settings were still being read; that
        // video is kept.
        if (!Slot(format).ready) {
            ScheduleLoad(format, _settings.loadDelaySeconds);
        }
    }
    ScheduleBannerLoad();
}

void SimulatedAdSdk::Update() {
    // Settings still on their way when the manager was built: the loads start once they are here.
    if (_started && !_settingsArrived && ApplySettingsIfArrived()) {
        StartLoading();
    }
}

void SimulatedAdSdk::OnDestroy() {
    // The screen holds a callback that uses this object, so a video still up is taken away before
    // the object goes.
    if (_screen != nullptr && _shown) {
        _screen->DismissVideo();
    }
}

std::string SimulatedAdSdk::LoadInvokeName(AdFormat format) {
    return "Load" + std::string(AdFormatName(format));
}

// The ends are decided without a random number, so a rate of 0 cannot hit and a rate of 1 cannot
// miss; 0.25 hits on about one draw in four.
bool SimulatedAdSdk::Draw(double rate) {
    if (rate <= 0.0) {
        return false;
    }
    if (rate >= 1.0) {
        return true;
    }
    return Random::Range(0.0f, 1.0f) < static_cast<float>(rate);
}

// ---- Loading ----

void SimulatedAdSdk::ScheduleLoad(AdFormat format, double delaySeconds) {
    // Set even when no call gets scheduled below: HoldLoads(false) goes by this flag to find the
    // loads it has to start.
    Slot(format).loading = true;
    if (_held || !_settingsArrived) {
        return;
    }
    Invoke(LoadInvokeName(format), delaySeconds, [this, format] { FinishLoad(format); });
}

void SimulatedAdSdk::FinishLoad(AdFormat format) {
    FormatSlot& slot = Slot(format);
    slot.loading = false;
    if (Draw(_settings.loadFailureRate)) {
        // Scheduled before the notice, so a listener finds the format loading again. A load delay
        // of 0 becomes 1 second here, a delay of 5 stays 5.
        ScheduleLoad(format, std::max(_settings.loadDelaySeconds, kRetrySeconds));
        _failedToLoad.Raise(format, "No fill");
        return;
    }
    slot.ready = true;
    _loaded.Raise(format);
}

void SimulatedAdSdk::LoadNow(AdFormat format) {
    if (!_started) {
        return;
    }
    CancelInvoke(LoadInvokeName(format));
    FormatSlot& slot = Slot(format);
    slot.loading = false;
    slot.ready = true;
    _loaded.Raise(format);
}

void SimulatedAdSdk::LoadAllNow() {
    LoadNow(AdFormat::Interstitial);
    LoadNow(AdFormat::Rewarded);
}

void SimulatedAdSdk::FailLoadNow(AdFormat format, const std::string& error) {
    if (!_started) {
        return;
    }
    CancelInvoke(LoadInvokeName(format));
    Slot(format).ready = false;
    ScheduleLoad(format, std::max(_settings.loadDelaySeconds, kRetrySeconds));
    _failedToLoad.Raise(format, error);
}

void SimulatedAdSdk::HoldLoads(bool held) {
    if (_held == held) {
        return;
    }
    _held = held;
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        if (held) {
            // The loading flag stays set, so the release starts this load over with its full
            // delay.
            CancelInvoke(LoadInvokeName(format));
        } else if (_started && Slot(format).loading) {
            ScheduleLoad(format, _settings.loadDelaySeconds);
        }
    }
}

// ---- Showing ----

void SimulatedAdSdk::Show(AdFormat format) {
    const std::uint64_t token = ++_showToken;
    if (_shown) {
        FailShowLater(format, token, "Another ad is on screen");
        return;
    }
    FormatSlot& slot = Slot(format);
    if (!slot.ready) {
        FailShowLater(format, token, "No ad is loaded");
        return;
    }
    // Used up before the draw, so a show that fails to play also costs the video, and FailShow
    // then loads a new one.
    slot.ready = false;
    if (Draw(_settings.showFailureRate)) {
        FailShowLater(format, token, "The video could not be played");
        return;
    }
    _shown = format;
    if (_screen != nullptr) {
        _screen->ShowVideo(format, _settings.videoSeconds, [this, format, token](bool toEnd) {
            if (_shown == format && _showToken == token) {
                OnVideoClosed(format, toEnd);
            }
        });
    }
}

void SimulatedAdSdk::FailShowLater(AdFormat format, std::uint64_t token,
                                   const std::string& message) {
    Invoke("ShowFailed" + std::to_string(token), 0.0,
           [this, format, message] { FailShow(format, message); });
}

void SimulatedAdSdk::FailShow(AdFormat format, const std::string& message) {
    _failedToShow.Raise(format, message);
    // The listener has just been told that nothing is ready, so any news of a video comes after
    // this notice: a video still ready (the show was refused for another ad on screen) is
    // announced again, and a format with no load under way starts one.
    FormatSlot& slot = Slot(format);
    if (slot.ready) {
        _loaded.Raise(format);
    } else if (!slot.loading) {
        ScheduleLoad(format, _settings.loadDelaySeconds);
    }
}

void SimulatedAdSdk::OnVideoClosed(AdFormat format, bool watchedToEnd) {
    // Cleared before the events, so a listener that calls Show from its handler is not refused
    // because of this video.
    _shown.reset();
    if (format == AdFormat::Interstitial) {
        _interstitialClosed.Raise();
    } else if (watchedToEnd) {
        _rewardedCompleted.Raise();
    }
    ScheduleLoad(format, _settings.loadDelaySeconds);
}

// Reports nothing and leaves _shown set, since dismissing skips the screen's callback; the caller
// clears it and delivers the outcome.
void SimulatedAdSdk::EndShown() {
    if (_screen != nullptr) {
        _screen->DismissVideo();
    }
}

void SimulatedAdSdk::CompleteShownVideo() {
    if (const std::optional<AdFormat> format = _shown) {
        EndShown();
        OnVideoClosed(*format, true);
    }
}

void SimulatedAdSdk::CloseShownVideoEarly() {
    if (const std::optional<AdFormat> format = _shown) {
        EndShown();
        OnVideoClosed(*format, false);
    }
}

void SimulatedAdSdk::FailShownVideo(const std::string& message) {
    // A copy, because _shown is cleared before FailShow still needs the format.
    if (const std::optional<AdFormat> format = _shown) {
        EndShown();
        _shown.reset();
        FailShow(*format, message);
    }
}

// ---- Banner ----

void SimulatedAdSdk::ScheduleBannerLoad() {
    if (!_settings.banner) {
        Invoke(kBannerLoad, 0.0, [this] { _banner.DeliverFailed("Banner switched off"); });
        return;
    }
    Invoke(kBannerLoad, _settings.loadDelaySeconds, [this] { _banner.DeliverLoaded(); });
}

}  // namespace deepvein::engine
