#pragma once

#include <string_view>

namespace deepvein {

// Scene tags the game compares by their text.
enum class EnumTags {
    Unntagged = 0,
    OreCollider = 1,  // the tap colliders: what a falling tap bonus reacts to
};

constexpr std::string_view ToString(EnumTags value) {
    return value == EnumTags::OreCollider ? "OreCollider" : "Unntagged";
}

}  // namespace deepvein
