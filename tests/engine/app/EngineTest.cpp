/*
 * Steps an engine by hand through running, paused, resumed and quit, counting component updates
 * against service events. Components and the game clock stop during a pause while the services go
 * on, and after a quit neither runs.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace deepvein::engine {
namespace {

struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(EngineTest, WhilePausedOnlyServicesRunSoWorkStartedOnPauseCompletes) {
    Engine engine;
    auto& counter = engine.GetScene().CreateRoot("Counter").AddComponent<Counter>();
    int services = 0;
    const Subscription subscription = engine.ServicesEvent().Subscribe([&services] { ++services; });
    engine.Frame(0.1);
    engine.Pause();
    const double pausedAt = engine.GetTime().Now();
    engine.Frame(0.1);
    engine.Frame(0.1);
    EXPECT_EQ(counter.updates, 1);
    // One frame before the pause and two during it raise the services event, while the component
    // saw only the first. The resumed frame makes the services 4, and the frame after `Quit` adds
    // nothing.
    EXPECT_EQ(services, 3);
    EXPECT_EQ(engine.GetTime().Now(), pausedAt);  // the game clock stands still
    engine.Resume();
    engine.Frame(0.1);
    EXPECT_EQ(counter.updates, 2);
    engine.Quit();
    engine.Frame(0.1);
    EXPECT_EQ(services, 4);
}

}  // namespace
}  // namespace deepvein::engine
