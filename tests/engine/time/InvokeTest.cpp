/*
 * Exercises delayed calls that a component schedules by name: when they run, in what order, how
 * they are cancelled and when they end with their node. Time moves only through engine.Frame, so
 * each test chooses frame lengths that fall clearly before or after a delay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"

namespace deepvein::engine {
namespace {

// Adds nothing to Component; it is there to own the calls.
struct Plain : Component {};

TEST(InvokeTest, RunsOnceWhenDueEarliestFirst) {
    Engine engine;
    auto& owner = engine.GetScene().CreateRoot("Owner").AddComponent<Plain>();
    std::vector<std::string> calls;
    owner.Invoke("late", 0.1, [&] { calls.push_back("late"); });
    owner.Invoke("early", 0.05, [&] { calls.push_back("early"); });
    EXPECT_TRUE(owner.IsInvoking("late"));
    // Four frames reach 0.08 s, past 0.05 but short of 0.1. Two more reach 0.12, which keeps the
    // result clear of rounding at 0.1.
    for (int i = 0; i < 4; ++i) {
        engine.Frame(0.02);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"early"}));
    engine.Frame(0.02);
    engine.Frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "late"}));
    EXPECT_FALSE(owner.IsInvoking("late"));
}

TEST(InvokeTest, CancelInvokeRemovesEveryCallOfThatNameOnly) {
    Engine engine;
    auto& owner = engine.GetScene().CreateRoot("Owner").AddComponent<Plain>();
    int destroys = 0;
    int others = 0;
    owner.Invoke("Destroy", 0.1, [&] { ++destroys; });
    owner.Invoke("Destroy", 0.2, [&] { ++destroys; });
    owner.Invoke("Other", 0.1, [&] { ++others; });
    owner.CancelInvoke("Destroy");
    EXPECT_FALSE(owner.IsInvoking("Destroy"));
    engine.Frame(0.5);
    EXPECT_EQ(destroys, 0);
    // Other shares the delay of the first Destroy call, so its run shows that the time had come
    // and that cancelling left other names alone.
    EXPECT_EQ(others, 1);
}

TEST(InvokeTest, KeepsRunningWhileInactiveAndEndsWithItsNode) {
    Engine engine;
    Node& node = engine.GetScene().CreateRoot("Owner");
    auto& owner = node.AddComponent<Plain>();
    int calls = 0;
    owner.Invoke("Hide", 0.1, [&] { ++calls; });
    owner.Invoke("Gone", 0.5, [&] { ++calls; });
    node.SetActive(false);
    engine.Frame(0.2);
    EXPECT_EQ(calls, 1);
    node.Destroy();
    engine.Frame(0.2);
    engine.Frame(0.2);
    EXPECT_EQ(calls, 1);
    // Gone was due at 0.5 s, within the last frame; the empty queue shows that it was removed with
    // the node and not merely skipped.
    EXPECT_EQ(engine.GetScene().Invokes().Count(), 0u);
}

TEST(InvokeTest, ACallMayScheduleAndCancelOthers) {
    Engine engine;
    auto& owner = engine.GetScene().CreateRoot("Owner").AddComponent<Plain>();
    std::vector<std::string> calls;
    // All zero-delay calls here are due at once, yet first can still cancel second, which is
    // waiting behind it. The call it adds is left for the next frame, so a call that reschedules
    // itself with no delay cannot loop inside one frame.
    owner.Invoke("first", 0.0, [&] {
        calls.push_back("first");
        owner.CancelInvoke("second");
        owner.Invoke("again", 0.0, [&] { calls.push_back("again"); });
    });
    owner.Invoke("second", 0.0, [&] { calls.push_back("second"); });
    engine.Frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    engine.Frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "again"}));
}

}  // namespace
}  // namespace deepvein::engine
