#pragma once

#include <algorithm>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/FillMethod.h"
#include "engine/scene/Component.h"
#include "engine/ui/RaycastTarget.h"

namespace deepvein::engine {

// An image widget: a sprite (by its asset id; none draws a plain rectangle) tinted by a colour.
class Image : public Component, public RaycastTarget, public Drawable {
public:
    // Its commands in the frame's draw list.
    void Draw(DrawContext& context) override;

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }

    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

    // Rounded corners for panels and buttons, in canvas pixels (0: square).
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = std::max(radius, 0.0f); }

    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    bool IsRaycastTarget() const override { return _raycastTarget; }

private:
    std::string _sprite;
    Color _color = Color::White();
    FillMethod _fillMethod = FillMethod::None;
    float _fillAmount = 1.0f;
    float _cornerRadius = 0.0f;
    bool _raycastTarget = true;
};

}  // namespace deepvein::engine
