#pragma once

#include "game/kit/ResourceBar.h"

namespace deepvein::engine {
class Node;
}  // namespace deepvein::engine

namespace deepvein {

class Gold;

// The gold counter at the top of the main screen; pressing it opens the gold shop.
class GoldBar : public ResourceBar {
public:
    // Builds the counter on `node` (its place already set).
    static void Template(engine::Node& node);

    using ResourceBar::ResourceBar;

    void OpenShop() override;

protected:
    void Awake() override;
    engine::Subscription SubscribeUpdates(std::function<void()> refresh) override;
    NumberText AmountText() const override;

private:
    deepvein::Gold* _gold = nullptr;
};

}  // namespace deepvein
