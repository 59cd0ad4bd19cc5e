/*
 * Builds a name from a fixed prefix and random characters; nothing here checks whether the name is
 * already taken.
 */
#include "game/core/PlayerName.h"

#include <string_view>

#include "framework/random/Randomize.h"

namespace deepvein {

std::string GeneratePlayerName() {
    constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int kLength = 8;
    std::string name = "Player-";
    for (int i = 0; i < kLength; ++i) {
        // The alphabet has 62 characters, so a valid index runs from 0 to 61.
        const auto index =
            Randomize::GetRandomRange(0, static_cast<std::int32_t>(kAlphabet.size()), false);
        name += kAlphabet[static_cast<std::size_t>(index)];
    }
    return name;
}

}  // namespace deepvein
