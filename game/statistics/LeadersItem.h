#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "game/kit/Theme.h"

namespace deepvein::engine {
class Image;
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

// One row of a leaderboard: the place, the player's name and the value; the player's own row
// stands out in its colour.
class LeadersItem : public engine::Component {
public:
    static constexpr float kHeight = 44.0f;

    struct Parts {
        engine::Image* bg = nullptr;
        engine::Text* pos = nullptr;
        engine::Text* name = nullptr;
        engine::Text* stat = nullptr;
    };

    // Row `index` of the list, named "LeadersItem<index>".
    static LeadersItem& Template(engine::Node& parent, std::size_t index, float top, float width);

    explicit LeadersItem(Parts parts) : _parts(parts) {}

    // `pos` is the row's text for the place ("#3", or "#" for the player's own row past the
    // numbered ones). A name is shown as plain text: colour tags in it are not applied.
    void Initialize(const std::string& pos, const std::string& name, const std::string& stat,
                    bool isCurrentPlayer);

    const Parts& GetParts() const { return _parts; }

private:
    Parts _parts;
    engine::Color _currentPlayer = Theme::kGoldLight;
};

}  // namespace deepvein
