#pragma once

#include <cstdint>

#include "engine/events/Subscription.h"

namespace deepvein {

class IServer;
class PopupFactory;

// Opens the offline earnings when the game comes back from a pause of at least `shortest`
// seconds, as the clock reports it after resynchronising.
class OfflinePopupOnResume {
public:
    explicit OfflinePopupOnResume(std::int32_t shortest) : _shortest(shortest) {}

    // Follows `server`'s resynchronisations; null `popups` (tests without a main screen) opens
    // nothing.
    void Follow(IServer& server, PopupFactory* popups);
    void Stop() { _resumes.Unsubscribe(); }

private:
    std::int32_t _shortest = 0;
    PopupFactory* _popups = nullptr;
    engine::Subscription _resumes;
};

}  // namespace deepvein
