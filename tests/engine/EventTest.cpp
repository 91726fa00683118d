#include "engine/Event.h"

#include "support/Allocations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Event;

TEST(EventTest, HandlersRunInSubscriptionOrderAndNothingHappensWithoutThem) {
    Event<int> e;
    e.Raise(1);
    std::vector<std::string> got;
    e.Subscribe([&](int v) { got.push_back("a" + std::to_string(v)); });
    e.Subscribe([&](int v) { got.push_back("b" + std::to_string(v)); });
    e.Raise(7);
    EXPECT_EQ(got, (std::vector<std::string>{"a7", "b7"}));
}

TEST(EventTest, ChangesDuringARaiseFollowTheSnapshotRules) {
    Event<> e;
    std::vector<std::string> got;
    engine::Connection second;
    e.Subscribe([&] {
        got.push_back("first");
        second.Disconnect(); // removed during the raise: not called any more
        e.Subscribe([&] { got.push_back("added"); }); // added during the raise: next time
    });
    second = e.Subscribe([&] { got.push_back("second"); });
    e.Raise();
    EXPECT_EQ(got, (std::vector<std::string>{"first"}));
    got.clear();
    e.Raise();
    EXPECT_EQ(got, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, ConnectionsEndSubscriptionsAndOutliveTheirEvent) {
    auto e = std::make_unique<Event<>>();
    int calls = 0;
    {
        engine::ScopedConnection scoped = e->Subscribe([&] { ++calls; });
        e->Raise();
    }
    e->Raise();
    EXPECT_EQ(calls, 1);
    engine::Connection c = e->Subscribe([&] { ++calls; });
    EXPECT_TRUE(c.Connected());
    e.reset();
    EXPECT_FALSE(c.Connected());
    c.Disconnect(); // harmless after the event is gone
    c.Disconnect();

    Event<> f;
    engine::ConnectionList list;
    list += f.Subscribe([&] { ++calls; });
    list += f.Subscribe([&] { ++calls; });
    f.Raise();
    EXPECT_EQ(calls, 3);
    list.DisconnectAll();
    f.Raise();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(f.SubscriberCount(), 0u);
}

TEST(EventTest, RaisingAllocatesNothingEvenWhenHandlersLeave) {
    Event<int> e;
    int sum = 0;
    engine::Connection leaving;
    e.Subscribe([&](int v) { sum += v; });
    leaving = e.Subscribe([&](int v) {
        sum += v * 10;
        leaving.Disconnect();
    });
    e.Subscribe([&](int v) { sum += v * 100; });
    e.Raise(1); // the first raise may grow nothing either, but settle the list first
    EXPECT_EQ(sum, 111);
    EXPECT_EQ(allocations::During([&] {
                  for (int i = 0; i < 100; ++i) e.Raise(1);
              }),
              0);
    EXPECT_EQ(sum, 111 + 100 * 101);
    EXPECT_EQ(e.SubscriberCount(), 2u);
}

// Removals inside nested raises: the list is tidied only when the outermost raise has ended,
// and what is counted is what is still subscribed.
TEST(EventTest, RemovalsDuringNestedRaisesAndClearKeepTheRules) {
    Event<int> e;
    std::vector<std::string> got;
    engine::Connection a, b, c;
    a = e.Subscribe([&](int depth) {
        got.push_back("a" + std::to_string(depth));
        if (depth == 0) e.Raise(1);
    });
    b = e.Subscribe([&](int depth) {
        got.push_back("b" + std::to_string(depth));
        if (depth == 1) {
            b.Disconnect();
            EXPECT_EQ(e.SubscriberCount(), 2u);
        }
    });
    c = e.Subscribe([&](int depth) { got.push_back("c" + std::to_string(depth)); });
    e.Raise(0);
    // b left in the inner raise, so the outer one does not call it any more.
    EXPECT_EQ(got, (std::vector<std::string>{"a0", "a1", "b1", "c1", "c0"}));
    EXPECT_EQ(e.SubscriberCount(), 2u);

    got.clear();
    Event<> f;
    f.Subscribe([&] {
        got.push_back("clears");
        f.Clear();
        EXPECT_TRUE(f.Empty());
        f.Subscribe([&] { got.push_back("new"); });
    });
    f.Subscribe([&] { got.push_back("cleared"); });
    f.Raise();
    EXPECT_EQ(got, (std::vector<std::string>{"clears"}));
    EXPECT_EQ(f.SubscriberCount(), 1u);
    f.Raise();
    EXPECT_EQ(got, (std::vector<std::string>{"clears", "new"}));
}

TEST(EventTest, AHandlerMayDestroyItsEvent) {
    auto e = std::make_unique<Event<>>();
    int calls = 0;
    engine::Connection later = e->Subscribe([&] { ++calls; });
    e->Subscribe([&] { e.reset(); });
    e->Subscribe([&] { ++calls; }); // gone with the event before its turn
    e->Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(later.Connected());
}

} // namespace
