#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace deepvein::engine {
class Node;
class ScrollView;
}  // namespace deepvein::engine

namespace deepvein {

// A vertical list of equal rows in a scrolled viewport: row i sits at i × (row + spacing).
class ScrollList : public engine::Component {
public:
    // Fills `holder` with the viewport and its list.
    static ScrollList& Build(engine::Node& holder, float itemSize, float spacing);

    ScrollList(engine::ScrollView& view, engine::Node& list, float itemSize, float spacing)
        : _view(&view), _list(&list), _itemSize(itemSize), _spacing(spacing) {}

    // The place of the next row; the list grows to hold it.
    engine::Node& List() const { return *_list; }
    float NextRowTop();
    float RowWidth() const;
    float ItemSize() const { return _itemSize; }
    // Brings row i to the top of the view (as far as the list reaches).
    void SetPosY(std::int32_t i);

private:
    engine::ScrollView* _view;
    engine::Node* _list;
    float _itemSize;
    float _spacing;
    std::int32_t _rows = 0;
};

}  // namespace deepvein
