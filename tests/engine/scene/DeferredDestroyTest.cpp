/*
 * Checks that destroying a node just marks it, and that the removal waits for the end of the
 * engine's next frame. One test has two components destroy each other's nodes from inside the same
 * event raise; the other destroys a child and then its parent. Both run a single frame afterwards
 * and then look at what is left in the scene, the event and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/events/Event.h"
#include "tests/engine/scene/LifecycleLog.h"

namespace deepvein::engine {
namespace {

// Subscribes while enabled, as the game's components do, and destroys a victim when raised.
class Listener : public Component {
public:
    Listener(Event<>& event, std::vector<std::string>& log, std::string name)
        : _event(event), _log(log), _name(std::move(name)) {}

    Node* victim = nullptr;

protected:
    void OnEnable() override {
        _subscription = _event.Subscribe([this] {
            _log.push_back(_name);
            if (victim != nullptr) {
                victim->Destroy();
                victim->Destroy();  // twice is harmless
            }
        });
    }
    void OnDisable() override { _subscription.Unsubscribe(); }

private:
    Event<>& _event;
    std::vector<std::string>& _log;
    std::string _name;
    Subscription _subscription;
};

TEST(DeferredDestroyTest, NodeDestroyedDuringARaiseIsStillCalledThenGoneAtFrameEnd) {
    std::vector<std::string> log;
    Event<> event;
    Engine engine;
    Node& a = engine.GetScene().CreateRoot("A");
    Node& b = engine.GetScene().CreateRoot("B");
    // The victims are set once the component is attached, and both nodes must exist first because
    // the references cross.
    a.AddComponent<Listener>(event, log, "a").victim = &b;
    b.AddComponent<Listener>(event, log, "b").victim = &a;  // and each destroys the other

    event.Raise();
    // Handler a destroys B before b has been called, so b in the log shows that B stays subscribed
    // until the frame ends.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    engine.Frame(0.02);
    EXPECT_EQ(engine.GetScene().Root().ChildCount(), 0u);
    EXPECT_EQ(event.SubscriberCount(), 0u);
    event.Raise();  // no dangling handler
    EXPECT_EQ(log.size(), 2u);
}

TEST(DeferredDestroyTest, DestroyFromOnDestroyAndOfAChildWithItsParent) {
    std::vector<std::string> log;
    Engine engine;
    Node& parent = engine.GetScene().CreateRoot("Parent");
    Node& child = parent.CreateChild("Child");
    child.AddComponent<testing::LifecycleLog>(log, "child");
    child.Destroy();
    parent.Destroy();
    engine.Frame(0.02);
    EXPECT_EQ(engine.GetScene().Find("Parent"), nullptr);
    // The child is marked by its own Destroy and again through its parent, yet it must be torn
    // down once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "child.OnDestroy"), 1);
}

}  // namespace
}  // namespace deepvein::engine
