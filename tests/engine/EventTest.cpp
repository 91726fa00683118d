#include "engine/Event.h"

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

} // namespace
