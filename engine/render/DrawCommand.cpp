/*
 * Names draw kinds as text; the views point at string literals, so they never dangle.
 */
#include "engine/render/DrawCommand.h"

namespace deepvein::engine {

std::string_view ToString(DrawKind kind) {
    switch (kind) {
        case DrawKind::Rect:
            return "rect";
        case DrawKind::RoundedRect:
            return "roundedRect";
        case DrawKind::Sprite:
            return "sprite";
        case DrawKind::Text:
            return "text";
        case DrawKind::Frame:
            return "frame";
        case DrawKind::PushClip:
            return "pushClip";
        case DrawKind::PopClip:
            return "popClip";
    }
    // Reached only by a value outside the listed kinds.
    return "unknown";
}

}  // namespace deepvein::engine
