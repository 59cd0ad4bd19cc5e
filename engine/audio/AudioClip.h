#pragma once

#include <memory>
#include <string>

namespace deepvein::engine {

// A sound: its asset id, its length, and whatever the audio backend decoded it into.
struct AudioClip {
    std::string id;
    double lengthSeconds = 0.0;
    std::shared_ptr<const void> backendData;  // the window backend's decoded samples
};

}  // namespace deepvein::engine
