#pragma once

#include <functional>
#include <string>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/values/NumberText.h"

namespace deepvein::engine {
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class PopupFactory;

// A counter at the top of the main screen: it follows one resource while active (refreshing on
// its first run and on every change) and opens that resource's shop when pressed.
class ResourceBar : public engine::Component {
public:
    explicit ResourceBar(engine::Text& amount) : _amount(&amount) {}

    // Bound to the counter.
    virtual void OpenShop() = 0;

protected:
    void OnEnable() override;
    void Start() override { Refresh(); }
    void OnDisable() override { _updateSubscription.Unsubscribe(); }

    // The resource's update event, subscribed while the bar is active.
    virtual engine::Subscription SubscribeUpdates(std::function<void()> refresh) = 0;
    // The amount as the counter shows it; held inline, so a refresh allocates nothing.
    virtual NumberText AmountText() const = 0;

    PopupFactory* _popup = nullptr;

private:
    void Refresh();

    engine::Text* _amount;
    engine::Subscription _updateSubscription;
};

}  // namespace deepvein
