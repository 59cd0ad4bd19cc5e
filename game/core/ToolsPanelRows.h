#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace deepvein::engine {
class AnimationPlayer;
}  // namespace deepvein::engine

namespace deepvein {

// The sections other features add to the tools panel under the pickaxe (the equipment, the
// machines), on the game root: each registers how to build its rows, so the tools panel lists
// them without including those features. Sections keep their registration order.
class ToolsPanelRows : public engine::Component {
public:
    // What a section built: its rows, and the highlights the quest flashes to point at them.
    struct Built {
        std::vector<engine::Component*> rows;
        std::vector<engine::AnimationPlayer*> highlights;
    };
    // Builds a section's rows into `list`, each at the rect `nextRow` hands out.
    using Build =
        std::function<Built(engine::Node& list, const std::function<engine::Rect()>& nextRow)>;

    struct Section {
        std::string name;  // "Equipment", "Production": the heading's text key and node name
        Build build;
    };

    // The root's sections, added on first use.
    static ToolsPanelRows& Of(engine::Node& root) {
        ToolsPanelRows* rows = root.GetComponent<ToolsPanelRows>();
        return rows != nullptr ? *rows : root.AddComponent<ToolsPanelRows>();
    }

    void Add(Section section) { _sections.push_back(std::move(section)); }
    const std::vector<Section>& Sections() const { return _sections; }

private:
    std::vector<Section> _sections;
};

}  // namespace deepvein
