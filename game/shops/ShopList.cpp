#include "game/shops/ShopList.h"

#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "game/kit/UiKit.h"

namespace deepvein {

ShopList& ShopList::Build(engine::Node& holder) {
    engine::Node& viewport = ui::Place(holder, "Viewport");
    // Clipped from the start: a panel is built hidden, before the view wakes up.
    viewport.SetClipsChildren(true);
    auto& view = viewport.AddComponent<engine::ScrollView>();
    engine::Node& list =
        ui::Place(ui::Box(viewport, {0, 0, viewport.GetTransform().size.x, 0}), "List");
    view.SetContent(list);
    return viewport.AddComponent<ShopList>(list);
}

ui::Box ShopList::Append(float height) {
    const float top = _bottom > 0.0f ? _bottom + kSpacing : 0.0f;
    _bottom = top + height;
    engine::Transform& transform = _list->GetTransform();
    transform.size.y = _bottom;  // the view places the list from its top-left corner
    return ui::Box(*_list, {0.0f, top, transform.size.x, height});
}

}  // namespace deepvein
