/*
 * Checks which handlers an Event runs, and in what order, when its list changes while it is being
 * raised. The handlers record their calls in locals captured by reference, and the tests compare
 * that record. A removal counts at once, even for a handler whose turn is still to come, whereas
 * an added handler waits for the next raise.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Event;
using platform::SubscriptionId;

TEST(Event, RaisesInSubscriptionOrder)
{
    Event<int> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Event, HandlerMayUnsubscribeItselfOrOthersDuringRaise)
{
    Event<> event;
    std::vector<int> calls;
    // Declared ahead of the handlers, which capture the ids by reference; Subscribe fills them in
    // before the first raise.
    SubscriptionId first = 0;
    SubscriptionId third = 0;
    first = event.Subscribe([&] {
        calls.push_back(1);
        event.Unsubscribe(first); // once-only handler
    });
    event.Subscribe([&] {
        calls.push_back(2);
        event.Unsubscribe(third); // removes one that has not run yet
    });
    third = event.Subscribe([&] { calls.push_back(3); });
    event.Subscribe([&] { calls.push_back(4); });

    event.Raise();
    event.Raise();
    // The first raise gives 1, 2, 4, since handler 2 removes 3 before its turn. The second gives
    // 2, 4, and removing 3 again does no harm.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 4, 2, 4}));
    EXPECT_EQ(event.Count(), 2U);
}

TEST(Event, HandlerAddedDuringRaiseRunsFromTheNextRaise)
{
    Event<> event;
    int late = 0;
    event.Subscribe([&] { event.Subscribe([&] { ++late; }); });
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    // The second raise adds another counter as well, but only the one from the first raise runs.
    EXPECT_EQ(late, 1);
}

TEST(Event, UnsubscribingAnUnknownIdChangesNothing)
{
    Event<> event;
    int calls = 0;
    event.Subscribe([&] { ++calls; });
    EXPECT_FALSE(event.Unsubscribe(999));
    event.Raise();
    EXPECT_EQ(calls, 1);
}

// The list is only tidied once the outermost raise is done, so handlers that
// raise the event again, or clear it, leave every walk whole.
TEST(Event, NestedRaisesAndClearingDuringARaiseSkipNobodyAndRunNobodyTwice)
{
    Event<int> event;
    std::vector<std::string> calls;
    SubscriptionId inner = 0;
    event.Subscribe([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        if (depth == 0) {
            event.Raise(1);
        }
    });
    inner = event.Subscribe([&](int depth) {
        calls.push_back("b" + std::to_string(depth));
        event.Unsubscribe(inner);
    });
    event.Subscribe([&](int depth) { calls.push_back("c" + std::to_string(depth)); });
    event.Raise(0);
    // The a handler raises depth 1 before b and c have seen depth 0. The nested walk runs a1, b1
    // and c1, and b removes itself there, so the outer walk goes on to c0 with no b0.
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b1", "c1", "c0"}));
    EXPECT_EQ(event.Count(), 2U);

    calls.clear();
    event.Subscribe([&](int depth) {
        calls.push_back("d" + std::to_string(depth));
        event.Clear();
    });
    event.Subscribe([&](int depth) { calls.push_back("e" + std::to_string(depth)); });
    event.Raise(2);
    // Depth 2 does not nest, b is already gone, and d clears the event before e gets its turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "c2", "d2"}));
    EXPECT_EQ(event.Count(), 0U);
    event.Raise(3);
    EXPECT_EQ(calls.size(), 3U);
}
