#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {
class Node;
}  // namespace deepvein::engine

namespace deepvein {

class EquipmentItem;
class PickaxeItem;
class ProductionItem;
class ScrollList;

// The tools panel: a scrolled list with the pickaxe row first, then the equipment rows under
// their heading and the production rows under theirs.
class ToolsPanel : public engine::Component {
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

    PickaxeItem* GetPickaxeItem() const { return _pickaxeItem; }
    const std::vector<EquipmentItem*>& EquipmentItems() const { return _equipmentItems; }
    // The machines' rows, in screen order.
    const std::vector<ProductionItem*>& ProductionItems() const { return _productionItems; }

private:
    void AddEquipment();
    // The "Production" heading and the machines' rows, after the equipment.
    void AddProductionRows();
    // The place of the next row of the list.
    engine::Rect NextRow();

    ScrollList* _list;
    PickaxeItem* _pickaxeItem = nullptr;
    std::vector<EquipmentItem*> _equipmentItems;
    std::vector<ProductionItem*> _productionItems;
};

}  // namespace deepvein
