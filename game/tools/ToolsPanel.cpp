#include "game/tools/ToolsPanel.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "game/tools/pickaxes/PickaxeItem.h"
#include "game/ui/ItemRow.h"
#include "game/ui/ScrollList.h"

namespace deepvein {

void ToolsPanel::Template(engine::Node& content) {
    ScrollList& list = ScrollList::Build(content, kItemSize, kSpacing);
    content.AddComponent<ToolsPanel>(list);
}

ToolsPanel& ToolsPanel::Initialize() {
    const float top = _list->NextRowTop();
    _pickaxeItem = &PickaxeItem::Template(_list->List(), top, _list->RowWidth()).Initialize();
    return *this;
}

void ToolsPanel::SetPosYContent(std::int32_t i) {
    _list->SetPosY(i);
}

void ToolsPanel::PlayPickaxeLightingAnimation() {
    _pickaxeItem->Lighting().Play(ItemRow::kLightingClip);
}

void ToolsPanel::PlayEquipmentsLightingAnimation() {
    for (engine::AnimationPlayer* lighting : _equipmentLighting) {
        lighting->Play(ItemRow::kLightingClip);
    }
}

}  // namespace deepvein
