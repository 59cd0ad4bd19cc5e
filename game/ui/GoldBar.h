#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class Gold;
class PopupFactory;

// The gold counter at the top of the main screen; pressing it opens the gold shop.
class GoldBar : public engine::Component {
public:
    // Builds the counter on `node` (its place already set).
    static void Template(engine::Node& node);

    explicit GoldBar(engine::Text& amount) : _amount(&amount) {}

    // Bound to the counter.
    void OpenShop();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override { Refresh(); }
    void OnDisable() override { updateSubscription_.Unsubscribe(); }

private:
    void Refresh();

    engine::Text* _amount;
    deepvein::Gold* _gold = nullptr;
    PopupFactory* _popup = nullptr;
    engine::Subscription updateSubscription_;
};

}  // namespace deepvein
