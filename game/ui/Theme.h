#pragma once

#include "engine/core/Color.h"

namespace deepvein {

// The game's look in one place: a dark mine lit by warm gold, with deep blue panels. Every
// screen and popup takes its colours, type sizes and corner radii from here.
struct Theme {
    // ---- Palette ----
    static constexpr engine::Color kMineDark{0.043f, 0.059f, 0.094f, 1.0f};    // #0B0F18
    static constexpr engine::Color kMineRock{0.090f, 0.118f, 0.169f, 1.0f};    // #171E2B
    static constexpr engine::Color kPanel{0.071f, 0.114f, 0.204f, 0.97f};      // #121D34
    static constexpr engine::Color kPanelInset{0.110f, 0.161f, 0.271f, 1.0f};  // #1C2945
    static constexpr engine::Color kHeader{0.122f, 0.208f, 0.400f, 1.0f};      // #1F3566
    static constexpr engine::Color kBar{0.059f, 0.086f, 0.145f, 0.92f};        // #0F1625
    static constexpr engine::Color kGold{0.961f, 0.725f, 0.208f, 1.0f};        // #F5B935
    static constexpr engine::Color kGoldLight{1.0f, 0.851f, 0.439f, 1.0f};     // #FFD970
    static constexpr engine::Color kGoldDeep{0.788f, 0.541f, 0.106f, 1.0f};    // #C98A1B
    static constexpr engine::Color kGem{0.416f, 0.812f, 1.0f, 1.0f};           // #6ACFFF
    static constexpr engine::Color kBlueButton{0.176f, 0.290f, 0.525f, 1.0f};  // #2D4A86
    static constexpr engine::Color kDanger{0.753f, 0.267f, 0.227f, 1.0f};      // #C0443A
    static constexpr engine::Color kText{0.957f, 0.933f, 0.863f, 1.0f};        // #F4EEDC
    static constexpr engine::Color kTextMuted{0.663f, 0.706f, 0.784f, 1.0f};   // #A9B4C8
    static constexpr engine::Color kTextOnGold{0.165f, 0.102f, 0.020f, 1.0f};  // #2A1A05
    static constexpr engine::Color kOutline{0.020f, 0.027f, 0.051f, 1.0f};     // #05070D
    static constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.62f};
    static constexpr engine::Color kShadow{0.0f, 0.0f, 0.0f, 0.55f};
    // A switched-on channel's icon and a muted one's.
    static constexpr engine::Color kAvailable = kGoldLight;
    static constexpr engine::Color kUnavailable{0.353f, 0.392f, 0.471f, 1.0f};  // #5A6478

    // ---- Type (DejaVu Sans), canvas pixels ----
    static constexpr float kTitleSize = 30.0f;
    static constexpr float kHeaderSize = 26.0f;
    static constexpr float kBodySize = 22.0f;
    static constexpr float kSmallSize = 18.0f;
    static constexpr float kNumberSize = 28.0f;
    static constexpr float kOutlineWidth = 2.0f;

    // ---- Shapes ----
    static constexpr float kPanelRadius = 22.0f;
    static constexpr float kButtonRadius = 14.0f;
    static constexpr float kPillRadius = 28.0f;
    // The smallest side of anything a finger must hit.
    static constexpr float kMinTarget = 48.0f;
    static constexpr float kHeaderHeight = 64.0f;
    static constexpr float kMargin = 20.0f;
};

}  // namespace deepvein
