#pragma once

#include <cstddef>
#include <string>

#include "engine/scene/Component.h"

namespace deepvein::engine {
class Image;
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

struct StatisticData;

// One row of the statistics popup: the statistic's icon and "Label: amount".
class StatisticItem : public engine::Component {
public:
    static constexpr float kHeight = 46.0f;

    // Row `index` of the list, named "StatisticItem<index>".
    static StatisticItem& Template(engine::Node& parent, std::size_t index, float top, float width);

    StatisticItem(engine::Image& icon, engine::Text& name) : _icon(&icon), _name(&name) {}

    // `nextLine` goes between the label and the amount: "\n" puts the amount on a line of its own.
    void Initialize(const StatisticData& data, const std::string& amount,
                    const std::string& nextLine);

private:
    engine::Image* _icon;
    engine::Text* _name;
};

}  // namespace deepvein
