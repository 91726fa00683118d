/*
 * Sets the time of the last claim by hand and checks the reward that has built up since, whether
 * it may be claimed, and what a claim does to the balance and the save. The fixture replaces the
 * configured rates before the launch so that the sums are easy to follow, and the tests then move
 * the claim stamp instead of the clock.
 */
#include "ProgressionFixture.h"

#include "progression/idle/IdleRewardManager.h"

#include <climits>

using namespace varnok;
using progressiontest::ProgressionTest;

namespace {

// 100 coins and 10 gems an hour, offered after 30 minutes.
class IdleRewardManagerTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        auto& rates = set->IdleRewardConfiguration->CurrencyRewardsPerHour;
        // Taking away a copy of the rates brings them to zero, so the two additions below give
        // exactly 100 and 10. The copy keeps the container from being changed while it is also the
        // amount subtracted.
        rates.SubtractUnsafe(rates.Clone());
        rates.Add(Resource(ResourceType::Coin, 100));
        rates.Add(Resource(ResourceType::Gem, 10));
        set->IdleRewardConfiguration->MinimumElapsedMinutesRequiredToShowPopup = 30.0f;
        Launch({}, {"IdleRewardManager"});
        idle = IdleRewardManager::Instance();
        ASSERT_NE(idle, nullptr);
    }
    static void LastClaimMinutesAgo(double minutes) {
        PlayerData().SetLastIdleRewardClaimTimestamp(Now() - static_cast<int64_t>(minutes * 60.0));
    }
    IdleRewardManager* idle = nullptr;
};

TEST_F(IdleRewardManagerTest, TheRewardIsTheRatesTimesTheHoursAwayRoundedDown) {
    struct Case {
        double minutes;
        int coins;
        int gems;
        bool claimable;
    };
    // Each currency is rounded down by itself: 59 minutes give 98.3 coins and 9.8 gems, paid as 98
    // and 9. A reward can exist before it is claimable, as at 5 minutes, and 30 minutes exactly is
    // enough.
    const Case cases[] = {
        {90, 150, 15, true},
        {59, 98, 9, true},
        {5, 8, 0, false},
        {29.9, 49, 4, false},
        {30, 50, 5, true},
        {72 * 60, 7200, 720, true},
        {-60, 0, 0, false}, // a clock set back before the claim
    };
    for (const Case& c : cases) {
        LastClaimMinutesAgo(c.minutes);
        const auto reward = idle->GetAccumulatedIdleReward();
        EXPECT_EQ((*reward)[ResourceType::Coin], c.coins) << c.minutes;
        EXPECT_EQ((*reward)[ResourceType::Gem], c.gems) << c.minutes;
        EXPECT_EQ(idle->IsIdleRewardClaimable(), c.claimable) << c.minutes;
    }
    // The configuration's rates are untouched by the reward.
    EXPECT_EQ(Config().IdleRewardConfiguration->CurrencyRewardsPerHour[ResourceType::Coin], 100);
}

TEST_F(IdleRewardManagerTest, AClaimPaysAndStampsNowAndAClaimRightAfterPaysNothing) {
    LastClaimMinutesAgo(90);
    // Coins, gems and the new stamp must reach the save in a single write. The balance starts at
    // 300 coins and 20 gems, so 90 minutes make it 450 and 35.
    const int writes = SaveWrites();
    idle->ClaimIdleReward();
    EXPECT_EQ(SaveWrites(), writes + 1);
    EXPECT_EQ(Coins(), 450);
    EXPECT_EQ(Gems(), 35);
    EXPECT_EQ(Saved()->LastIdleRewardClaimTimestamp, Now());
    idle->ClaimIdleReward();
    EXPECT_EQ(Coins(), 450);
    EXPECT_FALSE(idle->IsIdleRewardClaimable());
}

TEST_F(IdleRewardManagerTest, AClockSetBackPaysNothingAndAnAgeAwaySaturates) {
    LastClaimMinutesAgo(-600);
    idle->ClaimIdleReward();
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(Gems(), 20);

    // The earliest possible stamp: a plain subtraction from the present would overflow. The reward
    // must stop at INT_MAX, and so must the balance, which already holds 300 coins and 20 gems
    // before the claim.
    PlayerData().SetLastIdleRewardClaimTimestamp(std::numeric_limits<int64_t>::min());
    const auto reward = idle->GetAccumulatedIdleReward();
    EXPECT_EQ((*reward)[ResourceType::Coin], INT_MAX);
    idle->ClaimIdleReward();
    EXPECT_EQ(Coins(), INT_MAX);
    EXPECT_EQ(Gems(), INT_MAX);
}

} // namespace
