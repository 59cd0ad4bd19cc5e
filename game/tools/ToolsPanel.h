#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"
#include "game/core/RowHighlights.h"

namespace deepvein::engine {
class AnimationPlayer;
class Node;
}  // namespace deepvein::engine

namespace deepvein {

class PickaxeItem;
class ScrollList;

// The tools panel: a scrolled list with the pickaxe row first, then each section the other
// features register (ToolsPanelRows: the equipment, then the machines) under its heading.
class ToolsPanel : public engine::Component, public IRowHighlights {
public:
    static constexpr float kItemSize = 104.0f;
    static constexpr float kSpacing = 10.0f;

    // Fills the panel's empty content node.
    static void Template(engine::Node& content);

    explicit ToolsPanel(ScrollList& list) : _list(&list) {}

    // Builds the rows; once, by the panel controller, after every tool model exists.
    ToolsPanel& Initialize();

    // Brings row i into view; 0 is the top.
    void SetPosYContent(std::int32_t i);
    void PlayPickaxeLightingAnimation();
    void PlayEquipmentsLightingAnimation();
    // Row 0 flashes the pickaxe, row 1 (the equipment heading, which follows it) every piece.
    void HighlightRow(std::int32_t index) override;

    PickaxeItem* GetPickaxeItem() const { return _pickaxeItem; }
    // The machines' rows, in screen order.
    const std::vector<engine::Component*>& ProductionItems() const { return Rows("Production"); }

private:
    struct Section {
        std::string name;
        std::vector<engine::Component*> rows;
        std::vector<engine::AnimationPlayer*> highlights;
    };

    const std::vector<engine::Component*>& Rows(const std::string& section) const;
    // The place of the next row of the list.
    engine::Rect NextRow();

    ScrollList* _list;
    PickaxeItem* _pickaxeItem = nullptr;
    std::vector<Section> _sections;
};

}  // namespace deepvein
