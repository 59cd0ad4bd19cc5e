#include "game/tools/ToolsPanel.h"

#include <utility>

#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/equipment/EquipmentFactory.h"
#include "game/equipment/EquipmentItem.h"
#include "game/kit/DescriptionItem.h"
#include "game/kit/ItemRow.h"
#include "game/kit/ScrollList.h"
#include "game/production/ProductionFactory.h"
#include "game/production/ProductionItem.h"
#include "game/tools/pickaxes/PickaxeItem.h"

namespace deepvein {

void ToolsPanel::Template(engine::Node& content) {
    ScrollList& list = ScrollList::Build(content, kItemSize, kSpacing);
    content.AddComponent<ToolsPanel>(list);
}

ToolsPanel& ToolsPanel::Initialize() {
    const float top = _list->NextRowTop();
    _pickaxeItem = &PickaxeItem::Template(_list->List(), top, _list->RowWidth()).Initialize();
    AddEquipment();
    AddProductionRows();
    return *this;
}

void ToolsPanel::AddEquipment() {
    const auto& equipment = Game::Instance()->Get<EquipmentFactory>();
    DescriptionItem::Template(_list->List(), "EquipmentHeading", NextRow()).Initialize("Equipment");
    for (Equipment* piece : {&equipment.Gloves(), &equipment.Respirator(), &equipment.Helmet(),
                             &equipment.WalkieTalkie(), &equipment.Rope(), &equipment.Safe()}) {
        _equipmentItems.push_back(
            &EquipmentItem::Template(_list->List(), piece->Data().Name + "Item", NextRow())
                 .Initialize(*piece));
    }
}

engine::Rect ToolsPanel::NextRow() {
    const float top = _list->NextRowTop();
    return {0, top, _list->RowWidth(), kItemSize};
}

void ToolsPanel::AddProductionRows() {
    DescriptionItem::Template(_list->List(), "ProductionHeading", NextRow())
        .Initialize("Production");
    const ProductionFactory& factory = Game::Instance()->Get<ProductionFactory>();
    // The diesel generator comes last on screen.
    const std::pair<const char*, Production*> rows[] = {
        {"OxygenCylindersItem", &factory.OxygenCylinders()},
        {"AdditionalMineItem", &factory.AdditionalMine()},
        {"SeismographItem", &factory.Seismograph()},
        {"DieselGeneratorItem", &factory.DieselGenerator()}};
    for (const auto& [name, machine] : rows) {
        _productionItems.push_back(
            &ProductionItem::Template(_list->List(), name, NextRow()).Initialize(*machine));
    }
}

void ToolsPanel::SetPosYContent(std::int32_t i) {
    _list->SetPosY(i);
}

void ToolsPanel::PlayPickaxeLightingAnimation() {
    _pickaxeItem->Lighting().Play(ItemRow::kLightingClip);
}

void ToolsPanel::PlayEquipmentsLightingAnimation() {
    for (EquipmentItem* item : _equipmentItems) {
        item->Lighting().Play(ItemRow::kLightingClip);
    }
}

}  // namespace deepvein
