/*
 * Keeps volumes in two maps, group to parameter and parameter to decibels, so groups that share a
 * parameter change together, and counts changes in a version number.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace deepvein::engine {

void AudioMixer::AddGroup(std::string group, std::string parameter, float initialDb) {
    // An existing parameter keeps its current value here; the name is copied, which leaves it free
    // to be moved below.
    _parameters.try_emplace(parameter, initialDb);
    _groups[std::move(group)] = std::move(parameter);
    ++_version;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const auto it = _parameters.find(parameter);
    if (it == _parameters.end()) {
        return false;
    }
    // Setting the value it already has leaves the version alone, so backends do no extra work.
    if (it->second != decibels) {
        it->second = decibels;
        ++_version;
    }
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const auto it = _parameters.find(parameter);
    if (it == _parameters.end()) {
        return false;
    }
    decibels = it->second;
    return true;
}

float AudioMixer::GroupDecibels(std::string_view group) const {
    const auto it = _groups.find(group);
    float decibels = 0.0f;
    if (it != _groups.end()) {
        GetFloat(it->second, decibels);
    }
    return decibels;
}

float AudioMixer::GroupGain(std::string_view group) const {
    return DecibelsToGain(GroupDecibels(group));
}

// For example, -20 dB gives 0.1 and 0 dB gives 1.
float AudioMixer::DecibelsToGain(float decibels) {
    // -80 dB is the mixer's floor: silence.
    return decibels <= -80.0f ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

}  // namespace deepvein::engine
