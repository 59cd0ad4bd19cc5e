/*
 * Builds the list of tools and flashes its rows on request. Template creates the scroll list and
 * the component; Initialize fills it with the pickaxe row and then the registered sections,
 * keeping each section's rows and highlight animations under its name. Rows and the lighting
 * methods later find them by that name, so they depend on Initialize having run.
 */
#include "game/tools/ToolsPanel.h"

#include <utility>

#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/core/ToolsPanelRows.h"
#include "game/kit/DescriptionItem.h"
#include "game/kit/ItemRow.h"
#include "game/kit/ScrollList.h"
#include "game/tools/pickaxes/PickaxeItem.h"

namespace deepvein {

void ToolsPanel::Template(engine::Node& content) {
    ScrollList& list = ScrollList::Build(content, kItemSize, kSpacing);
    content.AddComponent<ToolsPanel>(list);
}

ToolsPanel& ToolsPanel::Initialize() {
    const float top = _list->NextRowTop();
    _pickaxeItem = &PickaxeItem::Template(_list->List(), top, _list->RowWidth()).Initialize();
    const auto nextRow = [this] { return NextRow(); };
    for (const ToolsPanelRows::Section& section :
         ToolsPanelRows::Of(Game::Instance()->GetNode()).Sections()) {
        // The heading takes its place before the section is built, which puts it above the
        // section's rows.
        DescriptionItem::Template(_list->List(), section.name + "Heading", NextRow())
            .Initialize(section.name);
        // The section's builder gets nextRow, so its rows continue in the same list without it
        // knowing the panel's layout.
        ToolsPanelRows::Built built = section.build(_list->List(), nextRow);
        _sections.push_back({section.name, std::move(built.rows), std::move(built.highlights)});
    }
    return *this;
}

const std::vector<engine::Component*>& ToolsPanel::Rows(const std::string& section) const {
    // The result is a reference, so an unknown section needs an empty vector that outlives the
    // call.
    static const std::vector<engine::Component*> kNone;
    for (const Section& built : _sections) {
        if (built.name == section) {
            return built.rows;
        }
    }
    return kNone;
}

engine::Rect ToolsPanel::NextRow() {
    const float top = _list->NextRowTop();
    return {0, top, _list->RowWidth(), kItemSize};
}

void ToolsPanel::SetPosYContent(std::int32_t i) {
    _list->SetPosY(i);
}

void ToolsPanel::HighlightRow(std::int32_t index) {
    SetPosYContent(index);
    // Index 0 is the pickaxe; any other index flashes the equipment.
    if (index == 0) {
        PlayPickaxeLightingAnimation();
    } else {
        PlayEquipmentsLightingAnimation();
    }
}

void ToolsPanel::PlayPickaxeLightingAnimation() {
    _pickaxeItem->Lighting().Play(ItemRow::kLightingClip);
}

void ToolsPanel::PlayEquipmentsLightingAnimation() {
    for (const Section& section : _sections) {
        // The name must match the registered section's exactly; with no such section nothing
        // plays.
        if (section.name != "Equipment") {
            continue;
        }
        for (engine::AnimationPlayer* highlight : section.highlights) {
            highlight->Play(ItemRow::kLightingClip);
        }
    }
}

}  // namespace deepvein
