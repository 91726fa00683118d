/*
 * Plays through launches of an installation at chosen times and checks which attribution events
 * are sent. The clock is overridden, while the stored preferences carry the first opening time and
 * the sent flag from one launch to the next. Ad revenue is checked through the same service
 * journal, which starts afresh with each launch.
 */
#include "ServiceTestSupport.h"

#include "core/playerdata/TvkPlayerDataManager.h"
#include "services/attribution/TvkAttributionController.h"

using namespace varnok;
using servicetest::ServiceTest;

namespace {

class AttributionTest : public ServiceTest {
protected:
    engine::Clock::TimePoint firstLaunch = engine::Clock::TimePoint(std::chrono::seconds(1700000000));

    // The clock is set first because Initialize measures the time since the first opening. The
    // previous controller is destroyed before a new one is placed, and the token and event key
    // must be in place before Initialize, which may send the event.
    void Launch(std::chrono::seconds sinceFirst) {
        engine::Clock::SetOverride(firstLaunch + sinceFirst);
        FreshServices();
        if (auto* old = TvkAttributionController::Instance()) engine::Object::DestroyImmediate(old->gameObject());
        auto* c = Place<TvkAttributionController>("TvkAttributionController");
        c->_appToken = "token";
        c->_customAttributionEventsAndKeysDictionary.Set(CustomAttributionEvents::FirstDayRetention, "fdr1");
        c->Initialize();
    }
    int RetentionEvents() const {
        int n = 0;
        for (const auto& r : attribution->Journal().Records()) n += r.contains("event") && r["event"] == "fdr1";
        return n;
    }
};

TEST_F(AttributionTest, TheFirstDayWindowRunsFrom24To48HoursInclusive) {
    struct Case {
        std::chrono::seconds since;
        bool sends;
    };
    // Both ends are tested to the second: 86400 (24 h) and 172800 (48 h) send, 86399 and 172801 do
    // not.
    const Case cases[] = {{std::chrono::seconds(0), false},      {std::chrono::seconds(86399), false},
                          {std::chrono::seconds(86400), true},   {std::chrono::hours(30), true},
                          {std::chrono::seconds(172800), true},  {std::chrono::seconds(172801), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.since.count());
        // A fresh fixture for each case, so the first opening time and sent flag of one case do
        // not decide the next.
        TearDown();
        SetUp();
        Launch(std::chrono::seconds(0));
        EXPECT_EQ(RetentionEvents(), 0);
        Launch(c.since);
        EXPECT_EQ(RetentionEvents(), c.sends ? 1 : 0);
        EXPECT_EQ(TvkPlayerDataManager::GetBooleanPlayerPref("tvk_first_day_retention_event_sent", false), c.sends);
    }
}

TEST_F(AttributionTest, TheRetentionEventGoesOutOncePerInstallation) {
    Launch(std::chrono::seconds(0));
    const std::string stored = engine::Preferences::Store().GetString("tvk_first_time_open_date_key", "0");
    EXPECT_NE(stored, "0");
    Launch(std::chrono::hours(30));
    Launch(std::chrono::hours(40));
    EXPECT_EQ(RetentionEvents(), 0); // each launch has a fresh service journal
    EXPECT_EQ(engine::Preferences::Store().GetString("tvk_first_time_open_date_key", "0"), stored);
    EXPECT_TRUE(TvkLogged("Time Passed Since First Open: 108000"));
    // Counted over all three launches: the one at 30 hours sends, the one at 40 hours is still
    // inside the window but finds the flag set.
    EXPECT_EQ(TvkLogCount("Sending First Day Retention Event"), 1);
}

TEST_F(AttributionTest, AdRevenueIsTrackedInDollarsAndSendsTheTypesEvent) {
    Launch(std::chrono::seconds(0));
    auto* c = TvkAttributionController::Instance();
    c->_customAttributionEventsAndKeysDictionary.Set(CustomAttributionEvents::RewardedAdRevenueEarned, "rwd9");
    c->ReportAdRevenue("Mediation", SupportedAdTypes::Rewarded, 0.02, "NetB", "unit-1", "Shop", 3);
    c->ReportAdRevenue("Mediation", SupportedAdTypes::Banner, 0.001, "NetB", "unit-2", "", 1);
    const auto& records = attribution->Journal().Records();
    ASSERT_GE(records.size(), 4u);
    // Counted from the end: rewarded revenue, its rwd9 event, then banner revenue. The banner type
    // has no key in the dictionary, so it adds an error line and no event.
    const auto& rewarded = records[records.size() - 3];
    EXPECT_EQ(rewarded["currency"], "USD");
    EXPECT_EQ(rewarded["impressionCount"], 3);
    EXPECT_EQ(rewarded["placement"], "Shop");
    EXPECT_EQ(records[records.size() - 2]["event"], "rwd9");
    EXPECT_TRUE(records.back().contains("adRevenue"));
    EXPECT_EQ(TvkLogCount("Event you are trying to send has no eventKey defined in the dictionary"), 1);
    EXPECT_TRUE(TvkLogged("WatchedRewardedCount: 3"));
    EXPECT_EQ(c->CurrentStatus(), TvkControllerStatus::Initialized);
    for (const auto& r : records) EXPECT_EQ(r.dump().find("\"token\""), std::string::npos);
}

} // namespace
