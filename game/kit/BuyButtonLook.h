#pragma once

#include "engine/core/Color.h"
#include "game/kit/Theme.h"

namespace deepvein::engine {
class Image;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

// The colours of a gold buy button: bright while the price can be paid, dim otherwise. The
// button stays pressable either way; an unaffordable press plays the refusal.
struct BuyButtonLook {
    engine::Color availableColor = Theme::kGold;
    engine::Color unavailableColor = Theme::kUnavailable;
    engine::Color availableText = Theme::kTextOnGold;
    engine::Color unavailableText = Theme::kText;

    void Apply(bool affordable, engine::Image& face, engine::Image& icon, engine::Text& first,
               engine::Text& second) const;
};

}  // namespace deepvein
