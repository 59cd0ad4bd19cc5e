/*
 * Combines the game's wish (SetActive) with the settings' permission (SetEnabled): the strip is on
 * only while both are true, and the two calls may come in either order.
 */
#include "engine/ads/SimulatedAdBanner.h"

namespace deepvein::engine {

void SimulatedAdBanner::SetEnabled(bool enabled) {
    _enabled = enabled;
    Apply();
}

void SimulatedAdBanner::SetActive(bool wanted) {
    _wanted = wanted;
    Apply();
}

void SimulatedAdBanner::Apply() {
    const bool active = _wanted && _enabled;
    if (_active == active) {
        return;
    }
    // Stored before the event goes out, so a handler that reads IsActive sees the new state.
    _active = active;
    if (_screen != nullptr) {
        _screen->ShowBanner(active);
    }
    _activeChanged.Raise(active);
}

void SimulatedAdBanner::DeliverLoaded() {
    _isLoaded = true;
    _loaded.Raise();
}

void SimulatedAdBanner::DeliverFailed(const std::string& error) {
    _failed.Raise(error);
}

}  // namespace deepvein::engine
