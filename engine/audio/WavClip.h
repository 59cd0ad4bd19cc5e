#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace deepvein::engine {

class TextAssets;

// Audio clips from RIFF WAV data (integer PCM or 32-bit float), whether read from the assets or
// made in memory by code that synthesizes its sounds.
class WavClip {
public:
    // Throws AssetError when the bytes are not a WAV file with a format and a data chunk.
    static std::shared_ptr<const AudioClip> FromBytes(std::string id,
                                                      std::vector<std::uint8_t> bytes);
    // The asset `name` (also the clip's id), read through the assets' confinement.
    static std::shared_ptr<const AudioClip> FromAsset(const TextAssets& assets,
                                                      std::string_view name);

    // 16-bit PCM mono samples as a WAV file.
    static std::vector<std::uint8_t> EncodeMono16(const std::vector<std::int16_t>& samples,
                                                  int sampleRate);
    // Seconds of sound the WAV bytes hold; throws AssetError as FromBytes does.
    static double LengthSeconds(const std::vector<std::uint8_t>& bytes);
};

}  // namespace deepvein::engine
