#pragma once

#include <algorithm>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/RaycastTarget.h"

namespace deepvein::engine {

// How much of an image is drawn when its fill amount is below 1.
enum class FillMethod {
    None,        // always whole
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
    Radial360,   // clockwise from the top, like a clock hand
};

// An image widget: a sprite (by its asset id; none draws a plain rectangle) tinted by a colour.
class Image : public Component, public RaycastTarget {
public:
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

    // Rounded corners for panels and buttons, in canvas pixels (0: square).
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = std::max(radius, 0.0f); }

    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    bool IsRaycastTarget() const override { return raycastTarget_; }

private:
    std::string sprite_;
    Color color_ = Color::White();
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1.0f;
    float cornerRadius_ = 0.0f;
    bool raycastTarget_ = true;
};

}  // namespace deepvein::engine
