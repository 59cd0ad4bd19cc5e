#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace deepvein::engine {

void AudioMixer::AddGroup(std::string group, std::string parameter, float initialDb) {
    parameters_.try_emplace(parameter, initialDb);
    groups_[std::move(group)] = std::move(parameter);
    ++version_;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const auto it = parameters_.find(parameter);
    if (it == parameters_.end()) {
        return false;
    }
    if (it->second != decibels) {
        it->second = decibels;
        ++version_;
    }
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const auto it = parameters_.find(parameter);
    if (it == parameters_.end()) {
        return false;
    }
    decibels = it->second;
    return true;
}

float AudioMixer::GroupDecibels(std::string_view group) const {
    const auto it = groups_.find(group);
    float decibels = 0.0f;
    if (it != groups_.end()) {
        GetFloat(it->second, decibels);
    }
    return decibels;
}

float AudioMixer::GroupGain(std::string_view group) const {
    return DecibelsToGain(GroupDecibels(group));
}

float AudioMixer::DecibelsToGain(float decibels) {
    // -80 dB is the mixer's floor: silence.
    return decibels <= -80.0f ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

}  // namespace deepvein::engine
