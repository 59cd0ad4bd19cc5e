/*
 * Runs colliders through real engine frames and checks when two of them report touching. A small
 * component writes each enter callback into a shared log as "receiver<-tag of the other", so a
 * test can compare who heard of whom and in what order. The remaining test leaves colliders out
 * and measures a falling body against worked numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace deepvein::engine {
namespace {

// Records the tags it is touched by; optionally switches its own collider off, as a caught
// bonus does.
struct Catcher : Component {
    std::vector<std::string>* log = nullptr;
    bool disableOnCatch = false;
    void OnTriggerEnter2D(Collider2D& other) override {
        log->push_back(GetNode().Name() + "<-" + other.GetNode().Tag());
        if (disableOnCatch) {
            // Switching the collider off inside the callback changes the contact while it is still
            // being delivered, which is the case the falling bonus test needs.
            GetNode().GetComponent<Collider2D>()->SetEnabled(false);
        }
    }
};

class TriggerTest : public ::testing::Test {
protected:
    Node& Make(const std::string& name, const std::string& tag, Vec2 at) {
        Node& node = engine.GetScene().CreateRoot(name);
        node.SetTag(tag);
        node.GetTransform().size = {40, 40};
        node.GetTransform().position = at;
        // The log pointer is set before a frame can run, as the callback uses it unchecked.
        node.AddComponent<Catcher>().log = &log;
        return node;
    }
    // Steps of 0.02 seconds, so 50 of them make one simulated second.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(0.02);
        }
    }

    // Declared before the engine so that it outlives the components pointing at it.
    std::vector<std::string> log;
    Engine engine;
};

TEST_F(TriggerTest, EnterIsDeliveredToBothSidesOncePerContact) {
    Node& bonus = Make("Bonus", "Bonus", {0, 0});
    bonus.AddComponent<CircleCollider2D>();
    Node& tap = Make("Tap", "OreCollider", {10, 10});
    tap.AddComponent<BoxCollider2D>();
    Steps(5);
    // Five steps of overlap still give one entry per side, not one per step.
    EXPECT_EQ(log, (std::vector<std::string>{"Bonus<-OreCollider", "Tap<-Bonus"}));

    tap.SetActive(false);  // a tap collider's life ends
    // The step in between lets the contact end; the renewed overlap then adds two more entries,
    // four in total.
    Steps(1);
    tap.SetActive(true);  // and a new tap lands on the same spot: a new contact
    Steps(3);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerTest, ShapesMustReallyTouchAndOneMustBeATrigger) {
    Node& a = Make("A", "A", {0, 0});
    a.AddComponent<CircleCollider2D>().SetRadius(20);
    // The box spans 25..45 both ways, so its nearest corner is at (25, 25), about 35.4 from the
    // circle's centre and beyond the radius of 20.
    Node& corner = Make("Corner", "C", {35, 35});  // box corner outside the circle
    corner.AddComponent<BoxCollider2D>().SetSize({20, 20});
    Node& solid = Make("Solid", "S", {0, 0});
    // This box does overlap the circle, but with both set as non-triggers no enter is sent.
    solid.AddComponent<BoxCollider2D>().SetTrigger(false);
    a.GetComponent<Collider2D>()->SetTrigger(false);
    Steps(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, CaughtBodyTurnsStaticAndBothSidesStillHearOfIt) {
    Node& bonus = Make("Bonus", "Bonus", {0, -300});
    bonus.AddComponent<CircleCollider2D>();
    bonus.GetComponent<Catcher>()->disableOnCatch = true;
    auto& body = bonus.AddComponent<Rigidbody2D>();
    Node& floor = Make("Floor", "OreCollider", {0, 0});
    floor.GetTransform().size = {540, 20};
    floor.AddComponent<BoxCollider2D>();
    int steps = 0;
    // The cap of 200 steps, 4 simulated seconds, turns a missed contact into a failure instead of
    // an endless loop.
    while (log.empty() && steps < 200) {
        Steps(1);
        ++steps;
    }
    EXPECT_LT(steps, 200);
    // The bonus hears first and disables its collider, yet the floor must still get its call.
    EXPECT_EQ(log, (std::vector<std::string>{"Bonus<-OreCollider", "Floor<-Bonus"}));
    body.SetStatic(true);
    const Vec2 caughtAt = bonus.WorldPosition();
    Steps(10);
    EXPECT_EQ(bonus.WorldPosition(), caughtAt);
    EXPECT_EQ(log.size(), 2u);
}

TEST(RigidbodyTest, FallsUnderGravity) {
    Engine engine(EngineSettings{TimeSettings{}, 1000.0f});
    Node& node = engine.GetScene().CreateRoot("Drop");
    auto& body = node.AddComponent<Rigidbody2D>();
    const float y0 = node.WorldPosition().y;
    for (int i = 0; i < 50; ++i) {
        engine.Frame(0.02);
    }
    EXPECT_NEAR(body.Velocity().y, 1000.0f, 1e-3f);
    // Velocity grows by 20 per step and is applied after the increase: 0.02 * 20 * (1 + ... + 50)
    // = 510, where the exact formula gives 500. Y grows downwards.
    EXPECT_NEAR(node.WorldPosition().y - y0, 510.0f, 1.0f);  // semi-implicit Euler over 1 s
}

}  // namespace
}  // namespace deepvein::engine
