/*
 * Checks coroutines that a component starts and the scene resumes once a frame. StartRoutine runs
 * the body at once up to its first wait, and later frames carry it on when the awaited frame, time
 * or condition has come. The tests then end routines in different ways, by finishing, stopping,
 * deactivating, destroying or throwing, and use the scene's routine count or id to confirm that
 * nothing is left running.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "log/LogCapture.h"

namespace deepvein::engine {
namespace {

// Supplies the routines under test and records their progress in its own members, so a test may
// read those only while the node still exists.
struct Owner : Component {
    std::vector<std::string> log;

    Routine Steps() {
        log.push_back("begin");
        co_await NextFrame();
        log.push_back("frame");
        co_await WaitSeconds(0.1);
        log.push_back("seconds");
        co_await WaitUntil([this] { return ready; });
        log.push_back("until");
    }
    // Counts before it waits, so starting it already makes one tick and each resume adds another.
    Routine Forever() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine StopsItself() {
        log.push_back("before");
        GetNode().SetActive(false);  // ends this routine at its next wait
        log.push_back("after");
        co_await NextFrame();
        log.push_back("never");
    }
    // Waits first, so the exception leaves the body during a frame and not inside StartRoutine.
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }

    bool ready = false;
    int ticks = 0;
};

TEST(RoutineTest, WaitsForAFrameSecondsAndACondition) {
    Engine engine;
    auto& owner = engine.GetScene().CreateRoot("Owner").AddComponent<Owner>();
    const RoutineId id = owner.StartRoutine(owner.Steps());
    EXPECT_EQ(owner.log, (std::vector<std::string>{"begin"}));  // ran at once to its first wait
    engine.Frame(0.02);
    EXPECT_EQ(owner.log.back(), "frame");
    // The wait of 0.1 s began in the previous frame: 0.05 is too early, and the second 0.05
    // completes it.
    engine.Frame(0.05);
    EXPECT_EQ(owner.log.back(), "frame");
    engine.Frame(0.05);
    EXPECT_EQ(owner.log.back(), "seconds");
    engine.Frame(0.02);
    EXPECT_EQ(owner.log.back(), "seconds");
    owner.ready = true;
    engine.Frame(0.02);
    EXPECT_EQ(owner.log.back(), "until");
    EXPECT_FALSE(engine.GetScene().Routines().IsRunning(id));
}

TEST(RoutineTest, EndsWhenItsNodeIsDeactivatedOrDestroyedButNotWhenDisabled) {
    Engine engine;
    Node& node = engine.GetScene().CreateRoot("Owner");
    auto& owner = node.AddComponent<Owner>();
    owner.StartRoutine(owner.Forever());
    owner.SetEnabled(false);
    engine.Frame(0.02);
    // One tick from the start and one from the frame, although the component was disabled in
    // between.
    EXPECT_EQ(owner.ticks, 2);  // disabling alone does not stop it
    node.SetActive(false);
    engine.Frame(0.02);
    EXPECT_EQ(owner.ticks, 2);
    EXPECT_EQ(engine.GetScene().Routines().Count(), 0u);

    node.SetActive(true);
    // Activating the node again does not revive the old routine, so a new one is started. Its id
    // is 2, where 0 would mean that nothing was left running.
    EXPECT_EQ(owner.StartRoutine(owner.Forever()), 2u);
    node.Destroy();
    engine.Frame(0.02);
    EXPECT_EQ(engine.GetScene().Routines().Count(), 0u);
}

// Counts its runs somewhere that outlives it.
struct Counting : Component {
    explicit Counting(int& runs) : _runs(runs) {}
    Routine EveryFrame() {
        while (true) {
            ++_runs;
            co_await NextFrame();
        }
    }
    int& _runs;
};

TEST(RoutineTest, DoesNotResumeInTheFrameItsNodeIsBeingDestroyed) {
    Engine engine;
    int runs = 0;
    Node& parent = engine.GetScene().CreateRoot("Popup");
    auto& owner = parent.CreateChild("Board").AddComponent<Counting>(runs);
    owner.StartRoutine(owner.EveryFrame());
    // The routine belongs to the child while the parent is destroyed, so the mark has to count for
    // nodes below it too.
    parent.Destroy();  // the popup closes before what the routine waits for arrives
    engine.Frame(0.02);
    // The single run is the one made by StartRoutine itself.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(engine.GetScene().Routines().Count(), 0u);
}

TEST(RoutineTest, RoutineThatDeactivatesItsOwnNodeStopsAtItsNextWait) {
    Engine engine;
    auto& owner = engine.GetScene().CreateRoot("Owner").AddComponent<Owner>();
    // Deactivating the node does not cut the body short: it goes on to its next wait and ends
    // there, still inside StartRoutine, which therefore returns 0.
    EXPECT_EQ(owner.StartRoutine(owner.StopsItself()), 0u);
    engine.Frame(0.02);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(owner.StartRoutine(owner.Forever()), 0u);  // refused while inactive
}

TEST(RoutineTest, StopRoutineAndAnEscapingExceptionEndIt) {
    Engine engine;
    logging::LogCapture captured;
    auto& owner = engine.GetScene().CreateRoot("Owner").AddComponent<Owner>();
    const RoutineId forever = owner.StartRoutine(owner.Forever());
    owner.StartRoutine(owner.Throws());
    owner.StopRoutine(forever);
    engine.Frame(0.02);
    engine.Frame(0.02);
    // The one tick dates from the start; StopRoutine took effect before the first frame could
    // resume it.
    EXPECT_EQ(owner.ticks, 1);
    EXPECT_EQ(engine.GetScene().Routines().Count(), 0u);
    // The exception is caught and logged by the engine, so Frame returns normally. Comparing all
    // lines also shows that stopping a routine logs nothing.
    EXPECT_EQ(captured.Lines(),
              (std::vector<std::string>{"[Error]: Routine ended by an exception: boom"}));
}

}  // namespace
}  // namespace deepvein::engine
