#pragma once

#include <string_view>

namespace deepvein {

// The animation clips the ore plays, by the text of their name.
enum class EnumAnimation {
    MinedText = 0,  // the floating text's rise and fade; its end puts the text away
    OrePress = 1,   // the ore's press, restarted on every tap
};

constexpr std::string_view ToString(EnumAnimation value) {
    return value == EnumAnimation::MinedText ? "MinedText" : "OrePress";
}

}  // namespace deepvein
