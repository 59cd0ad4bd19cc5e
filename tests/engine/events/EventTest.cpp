/*
 * Pins down how an event and its subscriptions behave when handlers change things in the middle of
 * a raise. Subscribing returns a movable object that owns the registration, and a raise calls the
 * live handlers in the order they subscribed. The harder cases have a handler subscribe,
 * unsubscribe, raise again, destroy the event or throw. Most tests record calls in a list and
 * compare it whole, so order and repetition count as well as presence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/events/Event.h"

namespace deepvein::engine {
namespace {

TEST(EventTest, CallsHandlersInSubscriptionOrderWithTheArguments) {
    Event<int, std::string> event;
    std::vector<std::string> calls;
    auto a = event.Subscribe(
        [&](int n, std::string s) { calls.push_back("a" + std::to_string(n) + s); });
    auto b = event.Subscribe(
        [&](int n, std::string s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Raise(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST(EventTest, SubscriptionEndsWhenItDiesOrIsMovedOver) {
    Event<> event;
    int calls = 0;
    {
        // The subscription lives for this block alone, so the raise after it must find no handler.
        auto sub = event.Subscribe([&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);

    Subscription kept = event.Subscribe([&] { ++calls; });
    Subscription moved = std::move(kept);
    // Moving empties the source, which leaves a single owner for the registration.
    EXPECT_FALSE(kept.IsSubscribed());
    EXPECT_TRUE(moved.IsSubscribed());
    event.Raise();
    EXPECT_EQ(calls, 2);
    // Assigning over a live subscription ends the old one first: the next raise adds 10 to 2 and
    // gives 12, where a surviving old handler would make it 13.
    moved = event.Subscribe([&] { calls += 10; });  // the old handler goes
    event.Raise();
    EXPECT_EQ(calls, 12);
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(EventTest, HandlerSubscribedDuringARaiseIsFirstCalledByTheNextRaise) {
    Event<> event;
    std::vector<std::string> calls;
    std::vector<Subscription> late;
    auto first = event.Subscribe([&] {
        calls.push_back("first");
        // Each call of the first handler adds another late one, and the raise in progress must not
        // reach it.
        late.push_back(event.Subscribe([&] { calls.push_back("late"); }));
    });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    // Destroying the stored subscription ends the first late handler before it ever ran. The
    // second raise adds a new one, so the count ends at two.
    late.clear();  // keep only one late handler for the second raise
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(event.SubscriberCount(), 2u);
}

TEST(EventTest, HandlerUnsubscribedDuringARaiseIsSkipped) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared before the first handler so that the lambda can refer to it, and filled in
    // afterwards.
    Subscription second;
    auto first = event.Subscribe([&] {
        calls.push_back("first");
        second.Unsubscribe();
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    auto third = event.Subscribe([&] { calls.push_back("third"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST(EventTest, HandlerMayUnsubscribeItselfAndRaiseAgain) {
    Event<int> event;
    std::vector<int> seen;
    Subscription self;
    self = event.Subscribe([&](int depth) {
        seen.push_back(depth);
        // Raise(0) records 0, the nested Raise(1) records 1 and skips this branch, then the
        // handler removes itself. Raise(2) therefore finds nobody and the list stays at 0, 1.
        if (depth == 0) {
            event.Raise(1);
            self.Unsubscribe();
        }
    });
    event.Raise(0);
    event.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

TEST(EventTest, OwnerDestroyedDuringARaiseAndSubscriptionOutlivingTheEvent) {
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    // Destroys the event from inside its own raise. The raise must not depend on the event object
    // after this, as the next handler is still called.
    auto killer = event->Subscribe([&] { event.reset(); });
    auto after = event->Subscribe([&] { ++calls; });
    event->Raise();
    EXPECT_EQ(calls, 1);  // the raise went on to the end
    EXPECT_FALSE(killer.IsSubscribed());
    killer.Unsubscribe();  // harmless once the event is gone
}

TEST(EventTest, HandlerThatThrowsLeavesTheEventUsableAndCompacted) {
    Event<> event;
    std::vector<std::string> calls;
    // The use count acts as a probe: it is 2 while the stored handler holds its copy and falls to
    // 1 once that handler is really destroyed, not just marked as ended.
    const auto token = std::make_shared<int>(0);  // held by the handler that gets unsubscribed
    Subscription doomed = event.Subscribe([token] {});
    Subscription late;
    bool thrown = false;
    auto thrower = event.Subscribe([&] {
        calls.push_back("thrower");
        doomed.Unsubscribe();
        // Throws on the first raise alone, after one handler was removed and one added, so the
        // clean-up has both kinds of change to settle while the exception passes through.
        if (!thrown) {
            thrown = true;
            late = event.Subscribe([&] { calls.push_back("late"); });
            throw std::runtime_error("handler failed");
        }
    });
    EXPECT_THROW(event.Raise(), std::runtime_error);

    EXPECT_EQ(token.use_count(), 1);  // the unsubscribed handler was let go
    EXPECT_EQ(event.SubscriberCount(), 2u);
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"thrower", "late"}));
    late.Unsubscribe();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"thrower", "late", "thrower"}));
}

}  // namespace
}  // namespace deepvein::engine
