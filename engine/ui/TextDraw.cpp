// The command a text adds to the frame's draw list.
#include "engine/render/DrawContext.h"
#include "engine/ui/Text.h"

namespace deepvein::engine {

void Text::Draw(DrawContext& context) {
    context.AddText(*this);
}

}  // namespace deepvein::engine
