#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace deepvein {

// The game's look in one place: a dark mine lit by warm gold, with deep blue panels. Every
// screen and popup takes its colours, type sizes, corner radii and layout figures from here.
struct Theme {
    // ---- Palette ----
    static constexpr engine::Color kMineDark{0.043f, 0.059f, 0.094f, 1.0f};    // #0B0F18
    static constexpr engine::Color kMineRock{0.090f, 0.118f, 0.169f, 1.0f};    // #171E2B
    static constexpr engine::Color kPanel{0.071f, 0.114f, 0.204f, 1.0f};       // #121D34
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

    // ---- Layout, canvas pixels ----
    // Windows: popups, dialogs and the main screen's panels.
    static constexpr engine::Vec2 kSmallWindow{460.0f, 380.0f};  // a message and its buttons
    static constexpr engine::Vec2 kFormWindow{460.0f, 470.0f};   // two fields and two buttons
    static constexpr engine::Vec2 kRewardWindow{420.0f, 420.0f};
    static constexpr engine::Vec2 kTallWindow{480.0f, 720.0f};
    static constexpr engine::Vec2 kListWindow{480.0f, 640.0f};
    static constexpr engine::Vec2 kOfferWindow{480.0f, 560.0f};  // a heading and three offers
    static constexpr engine::Vec2 kSettingsWindow{480.0f, 700.0f};
    // Inside a window: its edges' padding and the gap between two neighbours.
    static constexpr float kMargin = 20.0f;
    static constexpr float kGap = 16.0f;
    static constexpr float kHeaderHeight = 64.0f;
    // Keeps the title clear of the header's icon and close button.
    static constexpr float kHeaderTitleInset = 72.0f;
    static constexpr float kHeaderIconSide = 48.0f;
    static constexpr float kHeaderIconInset = 14.0f;
    static constexpr float kCloseSide = kMinTarget + 4.0f;
    // Rows: a line of body text, one of small text over what it names, an input field.
    static constexpr float kLineHeight = 32.0f;
    static constexpr float kCaptionHeight = 28.0f;
    static constexpr float kCaptionGap = 4.0f;
    static constexpr float kFieldHeight = 56.0f;
    // The pitch of wrapped body text, for boxes sized by their number of lines.
    static constexpr float kBodyLine = 26.0f;
    // Buttons: the text buttons' height, a small one's width beside a line (Copy), the channel
    // toggles' side, and the share of an icon button its icon leaves free around itself.
    static constexpr float kButtonHeight = 64.0f;
    static constexpr float kSmallButtonWidth = 150.0f;
    static constexpr float kToggleSide = 96.0f;
    static constexpr float kToggleWidth = 156.0f;  // the toggle with room for its caption
    static constexpr float kIconInset = 0.18f;
    // The reward popup's prize and its amount.
    static constexpr float kPrizeSide = 128.0f;
    static constexpr float kPrizeGlowSide = 220.0f;
    static constexpr float kRewardAmountHeight = 52.0f;
    static constexpr float kRewardAmountSize = 40.0f;

    // ---- The main screen ----
    static constexpr float kScreenMargin = 16.0f;
    static constexpr float kScreenGap = 12.0f;  // between the screen's bands
    static constexpr float kStackGap = 8.0f;    // between stacked bars and buttons
    // The band of top bars above the field the panels open in: the counters and under them
    // their bars on the left and a column of three buttons on the right.
    static constexpr float kTopBarsHeight = 272.0f;
    // The gold and gem counters, side by side in halves of the row.
    static constexpr float kResourceBarHeight = 64.0f;
    static constexpr float kResourceIconInset = 6.0f;
    static constexpr float kResourcePlusInset = 12.0f;
    // Under the gold counter and as wide as it.
    static constexpr float kProfitBarHeight = 44.0f;
    static constexpr float kThinBarHeight = 18.0f;
    static constexpr float kStatusRowHeight = 48.0f;
    static constexpr float kStatusIconSide = 44.0f;
    // The column of round buttons at the right edge, and the badge over a button's corner.
    static constexpr float kSideButtonSide = 60.0f;
    static constexpr float kBadgeSide = 26.0f;
    static constexpr float kBadgeOverhang = 6.0f;
    static constexpr engine::Vec2 kBoostBarSize{168.0f, 88.0f};
    // The ore sits below the canvas's middle, clear of the top bars; its glow twice its size.
    static constexpr float kOreSide = 260.0f;
    static constexpr float kOreDrop = 60.0f;
    // The panels keep this far from the screen's edges and the bottom bar.
    static constexpr float kPanelMargin = 8.0f;
    static constexpr float kPanelPadding = 12.0f;
    static constexpr float kBottomBarHeight = 112.0f;
    static constexpr float kBottomBarInset = 10.0f;  // above and below its buttons
    static constexpr float kTabIconSide = 52.0f;
    static constexpr engine::Vec2 kLoaderBarSize{380.0f, 22.0f};
};

}  // namespace deepvein
