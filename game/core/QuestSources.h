#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/events/EventView.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/core/MultiplierSource.h"

namespace deepvein {

// The quest's sources that other features bring: each equipment piece's and boost's activation
// event, and the safe, whose bonus multiplies the reward. Absent ones never count.
struct QuestSources {
    std::vector<engine::EventView<>> equipment;  // Equipment::QuestEvent of each piece
    std::vector<engine::EventView<>> boosts;     // Boost::QuestEvent of each boost
    IMultiplierSource* safe = nullptr;
};

// Where the features that own the quest's sources offer them, on the game root: each adds its
// part when it adds its components, and the quest collects them once everything is loaded.
class QuestSourceOffers : public engine::Component {
public:
    using Fill = std::function<void(QuestSources& sources)>;

    // The root's offers, added on first use.
    static QuestSourceOffers& Of(engine::Node& root) {
        QuestSourceOffers* offers = root.GetComponent<QuestSourceOffers>();
        return offers != nullptr ? *offers : root.AddComponent<QuestSourceOffers>();
    }

    void Offer(Fill fill) { _fills.push_back(std::move(fill)); }
    QuestSources Collect() const {
        QuestSources sources;
        for (const Fill& fill : _fills) {
            fill(sources);
        }
        return sources;
    }

private:
    std::vector<Fill> _fills;
};

}  // namespace deepvein
