#pragma once

#include <string_view>

namespace deepvein {

// The two volume channels; each name is both the mixer parameter and the preferences key.
enum class EnumAudioMixer { MusicVolume = 0, SoundFxVolume = 1 };

constexpr std::string_view ToString(EnumAudioMixer channel) {
    return channel == EnumAudioMixer::MusicVolume ? "MusicVolume" : "SoundFxVolume";
}

// How wide a random pitch may stray from 1.
enum class EnumPitch { Pitch1 = 0, Pitch2 = 1, Pitch3 = 2 };

}  // namespace deepvein
