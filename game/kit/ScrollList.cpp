/*
 * Builds a clipped viewport with a growing list inside. Callers add rows under List() at the top
 * NextRowTop gives, and SetPosY scrolls by the same row pitch.
 */
#include "game/kit/ScrollList.h"

#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "game/kit/UiKit.h"

namespace deepvein {

ScrollList& ScrollList::Build(engine::Node& holder, float itemSize, float spacing) {
    engine::Node& viewport = ui::Place(holder, "Viewport");
    // Clipped from the start: the panel is built hidden, before the view wakes up.
    viewport.SetClipsChildren(true);
    auto& view = viewport.AddComponent<engine::ScrollView>();
    // Starts with no height; NextRowTop extends it.
    engine::Node& list =
        ui::Place(ui::Box(viewport, {0, 0, viewport.GetTransform().size.x, 0}), "List");
    view.SetContent(list);
    return viewport.AddComponent<ScrollList>(view, list, itemSize, spacing);
}

// Claims a row on every call, so call it once per row. With rows of 104 and spacing 8 the tops are
// 0, 112, 224, and the list is then 328 high, without trailing spacing.
float ScrollList::NextRowTop() {
    const float top = static_cast<float>(_rows) * (_itemSize + _spacing);
    ++_rows;
    _list->GetTransform().size.y = top + _itemSize;
    return top;
}

float ScrollList::RowWidth() const {
    return _list->GetTransform().size.x;
}

void ScrollList::SetPosY(std::int32_t i) {
    _view->SetContentPosition({0.0f, static_cast<float>(i) * (_itemSize + _spacing)});
}

}  // namespace deepvein
