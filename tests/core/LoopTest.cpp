#include "core/gamesystem/LoopHelper.h"
#include "core/gamesystem/OneSecondTicker.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using varnok::LoopHelper;

struct LoopTest : ::testing::Test {
    LoopHelper::CallbackList list;
    std::vector<std::string> ran;
    testsupport::LogCapture log;

    void Add(const std::string& name, std::function<void()> extra = nullptr, const void* owner = nullptr) {
        LoopHelper::UpdateCallback e;
        e.Callback = std::make_shared<const std::function<void()>>([this, name, extra] {
            ran.push_back(name);
            if (extra) extra();
        });
        e.SystemName = name;
        e.Owner = owner;
        list.push_back(e);
    }
};

TEST_F(LoopTest, AnEmptyListDoesNothing) {
    LoopHelper::RunPass(list);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LoopTest, AThrowingCallbackIsLoggedEveryPassAndTheRestStillRun) {
    Add("A");
    Add("B", [] { throw std::runtime_error("B broke"); });
    Add("C");
    for (int pass = 0; pass < 3; ++pass) LoopHelper::RunPass(list);
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "C", "A", "B", "C", "A", "B", "C"}));
    EXPECT_EQ(log.Count("B broke"), 3);
    EXPECT_EQ(list.size(), 3u); // a failing entry is never removed
}

TEST_F(LoopTest, AnEntryAppendedDuringAPassFirstRunsInTheNextPass) {
    Add("A", [this] { Add("Late"); });
    LoopHelper::RunPass(list);
    EXPECT_EQ(ran, (std::vector<std::string>{"A"}));
    ran.clear();
    LoopHelper::RunPass(list);
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "Late"}));
}

TEST_F(LoopTest, RemovingAnEntryDuringAPassSkipsTheNextOneAndReportsTheLastPosition) {
    Add("A");
    Add("B", [this] { list.erase(list.begin() + 1); }); // removes itself
    Add("C");
    Add("D");
    LoopHelper::RunPass(list);
    // C moved into B's place and is skipped; position 3 is past the new end.
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_EQ(log.exceptions.size(), 1u);
    EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(LoopTest, UnregisteringANameRemovesOnlyTheFirstEntryAndIdentityPicksTheRightOne) {
    LoopHelper helper;
    int first = 0, second = 0;
    int ownerA = 0, ownerB = 0;
    helper.RegisterUpdateCallback([&] { ++first; }, "Shop", &ownerA);
    helper.RegisterUpdateCallback([&] { ++second; }, "Shop", &ownerB);
    helper.UnRegisterUpdate("Shop", &ownerB);
    ASSERT_EQ(helper.UpdateCallbacks().size(), 1u);
    helper.Update();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    helper.RegisterUpdateCallback([&] { ++second; }, "Shop", &ownerB);
    helper.UnRegisterUpdate("Shop"); // by name alone: the first one
    helper.Update();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    helper.UnRegisterUpdate("Nobody");
    EXPECT_EQ(helper.UpdateCallbacks().size(), 1u);
}

TEST_F(LoopTest, TheTickerRunsItsChecksOncePerSecondOfRealTime) {
    varnok::OneSecondTicker ticker;
    std::vector<std::string> order;
    engine::Connection a = ticker.Subscribe([&] { order.push_back("a"); });
    engine::Connection broken = ticker.Subscribe([&] {
        order.push_back("broken");
        throw std::runtime_error("check failed");
    });
    engine::Connection b = ticker.Subscribe([&] { order.push_back("b"); });

    for (int frame = 0; frame < 49; ++frame) ticker.Advance(0.02f);
    EXPECT_TRUE(order.empty());
    ticker.Advance(0.02f); // fifty frames of a single-precision 0.02 s are one second
    // A failing check is logged; the checks after it still run.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "broken", "b"}));
    EXPECT_EQ(log.exceptions.size(), 1u);

    // A long frame gives one tick, not one per missed second; the rest carries on.
    order.clear();
    broken.Disconnect();
    ticker.Advance(3.5);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    ticker.Advance(0.25);
    EXPECT_EQ(order.size(), 2u);
    ticker.Advance(0.25);
    EXPECT_EQ(order.size(), 4u);

    // A check whose connection ended is never called again, and time that does not pass
    // (a paused or zero frame) ticks nothing.
    a.Disconnect();
    order.clear();
    ticker.Advance(0.0);
    ticker.Advance(-5.0);
    EXPECT_TRUE(order.empty());
    ticker.Advance(1.0);
    EXPECT_EQ(order, std::vector<std::string>{"b"});
}

} // namespace
