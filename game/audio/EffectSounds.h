#pragma once

#include <cstdint>
#include <vector>

namespace deepvein {

// The recipes of the game's short effects, each rendered to WAV bytes (44.1 kHz mono 16-bit).
// Short, soft-edged and a little below full scale, since twenty may sound at once.
struct EffectSounds {
    static std::vector<std::uint8_t> Tap();
    static std::vector<std::uint8_t> Coin();
    static std::vector<std::uint8_t> Purchase();
    static std::vector<std::uint8_t> PurchaseFail();
    static std::vector<std::uint8_t> Reward();
    static std::vector<std::uint8_t> Click();
    static std::vector<std::uint8_t> Close();
};

}  // namespace deepvein
