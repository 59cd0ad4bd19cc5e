#pragma once

#include <memory>

#include "engine/ads/AdSettingsSource.h"
#include "engine/scene/Node.h"

namespace deepvein {

class Localization;

// The advertising root's template: the simulated SDK, the three formats, the full-screen video
// overlay and the banner strip, under one top-level node "Ads" that the start-up creates first.
class AdsRoot {
public:
    static constexpr const char* kGameId = "com.deepvein.game";

    static std::unique_ptr<engine::Node> Template(engine::AdSettingsSource settings);
};

}  // namespace deepvein
