#include "game/shops/ShopWindow.h"

#include <algorithm>

#include "game/kit/Theme.h"
#include "game/shops/ShopItemRow.h"
#include "game/shops/ShopList.h"

namespace deepvein {

engine::Vec2 ShopWindowSize(std::size_t rows) {
    // The header, the body's top padding, the packs, the gap, the button, the bottom margin:
    // the frame's own cuts (ui::WindowBody, popup_frame::ButtonBar).
    const float height = Theme::kHeaderHeight + Theme::kGap +
                         ShopList::Height(rows, ShopItemRow::kHeight) + Theme::kGap +
                         Theme::kButtonHeight + Theme::kMargin;
    return {Theme::kListWindow.x, std::min(height, Theme::kListWindow.y)};
}

}  // namespace deepvein
