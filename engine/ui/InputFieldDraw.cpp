// The commands an input field adds to the frame's draw list.
#include "engine/render/DrawContext.h"
#include "engine/ui/InputField.h"

namespace deepvein::engine {
namespace {

constexpr Color kFocusColor{1.0f, 0.84f, 0.0f, 1.0f};
constexpr float kFocusThickness = 2.0f;

}  // namespace

void InputField::Draw(DrawContext& context) {
    if (!_focused) {
        return;
    }
    context.SetTextInput(*this);
    context.AddUpright(DrawKind::Frame, context.NodeRect(), kFocusColor).thickness =
        kFocusThickness;
}

}  // namespace deepvein::engine
