/*
 * Checks who hears an emitted value while the handles returned by Subscribe are moved, dropped or
 * reset, also from inside a running handler. The handle carries the subscription, so each test
 * keeps its handles in locals and compares what was heard with how long they lived.
 */
#include "platform/services/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

TEST(EventTest, SubscriptionsEndWhenDropped) {
    Event<int> e;
    std::vector<int> heard;
    {
        Subscription s = e.Subscribe([&](int v) { heard.push_back(v); });
        e.Emit(1);
        // The one subscription changes hands here, so 2 is heard once and s has nothing left to
        // end.
        Subscription moved = std::move(s);
        e.Emit(2);
        EXPECT_FALSE(s.active());
        EXPECT_TRUE(moved.active());
    }
    e.Emit(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(e.subscriberCount(), 0u);
}

TEST(EventTest, HandlersMayChangeTheListWhileItIsEmitted) {
    Event<const std::string&> e;
    std::vector<std::string> heard;
    // Both handles are declared before the first handler, which captures them by reference; late
    // joins during the emit of "a" and so hears only "b".
    Subscription second;
    Subscription late;
    Subscription first = e.Subscribe([&](const std::string& v) {
        heard.push_back("first " + v);
        second.Reset();  // dropped before its turn: not called
        if (!late.active())
            late = e.Subscribe([&](const std::string& w) { heard.push_back("late " + w); });
    });
    second = e.Subscribe([&](const std::string& v) { heard.push_back("second " + v); });
    e.Emit("a");
    e.Emit("b");
    EXPECT_EQ(heard, (std::vector<std::string>{"first a", "first b", "late b"}));
}

TEST(EventTest, EventMayDieInsideItsHandlerAndBeforeItsSubscriptions) {
    auto e = std::make_unique<Event<>>();
    int calls = 0;
    Subscription a = e->Subscribe([&] {
        ++calls;
        e.reset();
    });
    Subscription b = e->Subscribe([&] { ++calls; });
    e->Emit();
    EXPECT_EQ(calls, 2) << "the emit that was under way finishes";
    EXPECT_FALSE(a.active());
    a.Reset();  // harmless after the event is gone
}

}  // namespace
