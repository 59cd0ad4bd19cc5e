#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace deepvein::engine {

// The mixer: named groups that voices play through, each with its volume in decibels held in an
// exposed parameter that game code sets by name.
class AudioMixer {
public:
    // A group whose volume is the exposed parameter `parameter` (created at `initialDb`).
    void AddGroup(std::string group, std::string parameter, float initialDb = 0.0f);

    // False (and nothing changes) for a parameter the mixer does not expose.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // A group's volume in decibels; 0 dB for a voice with no or an unknown group.
    float GroupDecibels(std::string_view group) const;
    // Linear gain of a group, as backends apply it.
    float GroupGain(std::string_view group) const;
    static float DecibelsToGain(float decibels);

    // Changes with every parameter change, so a backend re-applies only then.
    std::uint64_t Version() const { return _version; }

private:
    std::map<std::string, float, std::less<>> _parameters;
    std::map<std::string, std::string, std::less<>> _groups;  // group -> parameter
    std::uint64_t _version = 0;
};

}  // namespace deepvein::engine
