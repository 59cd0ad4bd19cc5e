#pragma once

#include <string_view>

namespace deepvein::engine {

// The two full-screen video formats an ad manager loads and shows.
enum class AdFormat { Interstitial, Rewarded };

// The format's name as the game's log lines write it.
constexpr std::string_view AdFormatName(AdFormat format) {
    return format == AdFormat::Interstitial ? "Interstitial" : "Rewarded";
}

}  // namespace deepvein::engine
