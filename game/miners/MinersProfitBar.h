#pragma once

#include <string>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/values/BigValue.h"

namespace deepvein::engine {
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class Localization;
class MinersFactory;
struct MinerSources;

// The income bar on the main screen: gold per second with the running miner boosts,
// "+1.50K (x2) / 0.5 s".
class MinersProfitBar : public engine::Component {
public:
    // Builds the bar on `node` (its place already set).
    static MinersProfitBar& Template(engine::Node& node);

    explicit MinersProfitBar(engine::Text& value) : _value(&value) {}

    // Called by the main screen once the miners exist.
    void Initialize();

    // The bar's text for an income, with the boosts that run now.
    static std::string Text(const BigValue& income, const MinerSources& sources,
                            const std::string& secondsLabel);

private:
    void UpdateText(const BigValue& income);

    engine::Text* _value;
    MinersFactory* _miners = nullptr;
    Localization* _lang = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace deepvein
