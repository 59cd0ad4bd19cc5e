#pragma once

#include <memory>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {
class Image;
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class Boost;
class Localization;

// A running boost's chip on the main screen: its icon under a radial timer that empties in the
// boost's time, and its name with the multiplier. It goes when its boost stops.
class ActiveBoost : public engine::Component {
public:
    // A new chip at the end of `bar`; the bar's chips share its width.
    static ActiveBoost& Spawn(engine::Node& bar);

    ActiveBoost(engine::Image& iconTimer, engine::Image& icon, engine::Text& description)
        : _iconTimer(&iconTimer), _icon(&icon), _description(&description) {}

    void Initialize(Boost& boost);

    float FillAmount() const;
    const Boost* GetBoost() const { return _boost; }

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    static std::unique_ptr<engine::Node> Template();
    // Lays the chips of `bar` out side by side, leaving out `leaving`.
    static void Arrange(engine::Node& bar, const engine::Node* leaving);
    void OnTimerChange(std::int64_t time);
    void WriteText();

    engine::Image* _iconTimer = nullptr;
    engine::Image* _icon = nullptr;
    engine::Text* _description = nullptr;
    Boost* _boost = nullptr;
    Localization* _lang = nullptr;
    float _filler = 0.0f;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace deepvein
