/*
 * Pins down the order of component callbacks and what node activity, enabling, pausing, destroying
 * and reloading do to it. Most tests attach LifecycleLog components, act on the scene, run frames
 * by hand and compare the shared log with an exact list, so an extra or missing callback fails as
 * surely as a misplaced one. Clearing the log between phases keeps each list to the callbacks of
 * one step. The last part covers path lookup, weak references and scene reloads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "tests/engine/scene/LifecycleLog.h"

namespace deepvein::engine {
namespace {

using testing::LifecycleLog;
using Log = std::vector<std::string>;

constexpr double kFrame = 0.02;  // one fixed step per frame

TEST(LifecycleTest, TemplateComesAliveWhenAttachedAndRunsInOrder) {
    Log log;  // outlives the engine, whose end still logs
    Engine engine;
    const Template build = [&] {
        auto root = std::make_unique<Node>("Panel");
        // Only the panel logs its steps, which is why the row has no FixedUpdate or Update lines
        // below.
        root->AddComponent<LifecycleLog>(log, "panel").logSteps = true;
        root->CreateChild("Row").AddComponent<LifecycleLog>(log, "row");
        EXPECT_TRUE(log.empty());  // nothing runs while the tree is detached
        return root;
    };
    Node& panel = engine.GetScene().Instantiate(build);
    EXPECT_EQ(log, (Log{"panel.Awake", "panel.OnEnable", "row.Awake", "row.OnEnable"}));
    log.clear();

    engine.Frame(kFrame);
    // Both components start before the first fixed step runs, and Start waits for a frame rather
    // than running inside Instantiate.
    EXPECT_EQ(log, (Log{"panel.Start", "row.Start", "panel.FixedUpdate", "panel.Update"}));
    log.clear();

    panel.Destroy();
    EXPECT_TRUE(log.empty());  // deferred to the end of the frame
    engine.Frame(kFrame);
    // A node marked for destruction still gets its steps in that frame. The teardown then disables
    // the whole subtree before the first OnDestroy, so a component being destroyed finds its
    // relatives already disabled.
    EXPECT_EQ(log, (Log{"panel.FixedUpdate", "panel.Update", "panel.OnDisable", "row.OnDisable",
                        "panel.OnDestroy", "row.OnDestroy"}));
    EXPECT_EQ(engine.GetScene().Find("Panel"), nullptr);
}

TEST(LifecycleTest, ActivationChangesEnableAndDisableTheSubtree) {
    Log log;  // outlives the engine, whose end still logs
    Engine engine;
    Node& parent = engine.GetScene().CreateRoot("Parent");
    Node& child = parent.CreateChild("Child");
    child.SetActive(false);
    auto& comp = child.AddComponent<LifecycleLog>(log, "c");
    EXPECT_TRUE(log.empty());  // not awake until its node is active in the hierarchy

    child.SetActive(true);
    EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable"}));
    log.clear();

    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    comp.SetEnabled(false);
    comp.SetEnabled(false);
    parent.SetActive(false);  // already disabled: nothing more
    parent.SetActive(true);
    comp.SetEnabled(true);
    // The first pair comes from switching the parent off and on. The next OnDisable is from
    // SetEnabled(false), whose repeat logs nothing, and the second parent switch is silent because
    // the component is disabled. The last OnEnable is from SetEnabled(true).
    EXPECT_EQ(log, (Log{"c.OnDisable", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST(LifecycleTest, DisabledComponentStillAwakesButStartsOnlyWhenEnabled) {
    Log log;  // outlives the engine, whose end still logs
    Engine engine;
    Node& node = engine.GetScene().CreateRoot("Node");
    // Built on a detached node so that the component can be disabled before it awakes; added
    // straight to the live node it would have been enabled at once.
    auto component = std::make_unique<Node>("Detached");
    auto& comp = component->AddComponent<LifecycleLog>(log, "c");
    comp.SetEnabled(false);
    node.AddChild(std::move(component));
    engine.Frame(kFrame);
    // Awake depends on the node being active, not on the component being enabled. OnEnable and
    // Start stay owed, and Start comes in the first frame after enabling.
    EXPECT_EQ(log, (Log{"c.Awake"}));
    comp.SetEnabled(true);
    engine.Frame(kFrame);
    EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable", "c.Start"}));
}

TEST(LifecycleTest, PauseResumeAndQuitReachEveryComponentOnActiveNodes) {
    Log log;  // outlives the engine, whose end still logs
    Engine engine;
    Node& a = engine.GetScene().CreateRoot("A");
    a.AddComponent<LifecycleLog>(log, "a").SetEnabled(false);
    Node& hidden = engine.GetScene().CreateRoot("Hidden");
    hidden.AddComponent<LifecycleLog>(log, "hidden");
    hidden.SetActive(false);
    // Drops the lines written while setting up, so that what remains is from the application
    // callbacks alone.
    log.clear();

    engine.Pause();
    engine.Frame(kFrame);  // a paused application runs no frame
    EXPECT_EQ(engine.GetTime().FrameCount(), 0u);
    engine.Resume();
    engine.Quit();
    engine.Quit();
    // The disabled component on an active node hears all three, the one on the hidden node hears
    // none, and the second Quit is not announced again.
    EXPECT_EQ(log, (Log{"a.Pause", "a.Resume", "a.Quit"}));
    EXPECT_TRUE(engine.QuitRequested());
}

TEST(LifecycleTest, FindByPathAndPaths) {
    Engine engine;
    Node& canvas = engine.GetScene().CreateRoot("GameCanvas");
    Node& button = canvas.CreateChild("BottomBar").CreateChild("MinersBtn");
    EXPECT_EQ(engine.GetScene().Find("GameCanvas/BottomBar/MinersBtn"), &button);
    EXPECT_EQ(button.Path(), "GameCanvas/BottomBar/MinersBtn");
    EXPECT_EQ(canvas.Find("BottomBar/MinersBtn"), &button);
    // In turn: an empty path, a missing last part, a node that exists but is not a root, and an
    // empty part in the middle.
    for (const char* bad : {"", "GameCanvas/Nope", "BottomBar", "GameCanvas//MinersBtn"}) {
        EXPECT_EQ(engine.GetScene().Find(bad), nullptr) << bad;
    }
}

TEST(LifecycleTest, RefReadsNullOnceTheNodeIsGone) {
    Log log;  // outlives the engine, whose end still logs
    Engine engine;
    Node& node = engine.GetScene().CreateRoot("Popup");
    // A Ref is used because a plain reference would dangle after the frame; node itself must not
    // be touched once that frame has run.
    Ref<Node> nodeRef = node;
    Ref<LifecycleLog> compRef = node.AddComponent<LifecycleLog>(log, "p");
    node.Destroy();
    EXPECT_TRUE(node.IsDestroyed());
    EXPECT_NE(nodeRef.Get(), nullptr);  // still there until the end of the frame
    engine.Frame(kFrame);
    EXPECT_EQ(nodeRef.Get(), nullptr);
    EXPECT_EQ(compRef.Get(), nullptr);
}

TEST(LifecycleTest, ReloadRebuildsTheSceneAtTheEndOfTheFrame) {
    Log log;  // outlives the engine, whose end still logs
    Engine engine;
    int builds = 0;
    // Load runs the builder at once and the scene keeps it for Reload. The lambda captures locals
    // by reference, so they must live as long as a reload can happen.
    engine.GetScene().Load([&](Scene& scene) {
        ++builds;
        scene.CreateRoot("Game").AddComponent<LifecycleLog>(log, "g");
    });
    log.clear();
    engine.GetScene().Reload();
    EXPECT_EQ(builds, 1);
    engine.Frame(kFrame);
    EXPECT_EQ(builds, 2);
    // The old component still starts in this frame since the reload waits for its end. It is then
    // fully torn down before the new one awakes, and the new one's Start is left for a later
    // frame.
    EXPECT_EQ(log, (Log{"g.Start", "g.OnDisable", "g.OnDestroy", "g.Awake", "g.OnEnable"}));
    EXPECT_NE(engine.GetScene().Find("Game"), nullptr);
}

}  // namespace
}  // namespace deepvein::engine
