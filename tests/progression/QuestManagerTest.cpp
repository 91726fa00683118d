/*
 * Exercises the weekly login rewards and the wave rewards of the quest manager against the shipped
 * configuration. The manager runs as a menu system, and the tests steer it by moving the pinned
 * clock or by writing progress and cycle starts into the player data. Results are read back from
 * the manager, from the wallet and inventory, and from the stored save, so a claim counts only
 * once it has been written.
 */
#include "ProgressionFixture.h"

#include "progression/quests/QuestManager.h"

using namespace varnok;
using progressiontest::ProgressionTest;

namespace {

// The shipped week: day 1 150 coins, day 2 six machine-gun fragments, day 3 10 gems, day 4 a
// silver key, day 5 400 coins, day 6 ten catapult fragments, day 7 a gold key. Forest's wave
// 10 reward is a silver key, 150 coins and 5 gems.
class QuestManagerTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // QuestManager goes in the main scene list, not the always-on one, so that shutting down
        // the scene's systems stops it.
        Launch({}, {"QuestManager"});
        quests = QuestManager::Instance();
        ASSERT_NE(quests, nullptr);
    }
    int64_t Start() const { return PlayerData().GetWeeklyLoginStartTimestamp(); }
    QuestManager* quests = nullptr;
};

TEST_F(QuestManagerTest, ANewSaveStartsItsFirstCycleTodayAtStartUp) {
    // The launch is at 10:00, yet the cycle starts at that day's midnight, so its days change at
    // midnight whatever the hour of the first start.
    EXPECT_EQ(Start(), Midnight);
    EXPECT_EQ(Saved()->WeeklyLoginQuestData.StartTimestamp, Midnight);
    EXPECT_EQ(quests->GetTodaysDayNumberOfWeeklyLoginQuest(), 1);
    EXPECT_TRUE(quests->ShouldShowWeeklyLoginRewardPopup());
    // 10:00 UTC: fourteen hours to the cycle's next midnight.
    EXPECT_EQ(quests->GetRemainingTimeToNextWeeklyQuest(), std::chrono::seconds(14 * 3600));
}

TEST_F(QuestManagerTest, MissedDaysOfTheCycleStayClaimable) {
    quests->ClaimWeeklyLoginQuestDayReward(1);
    // The new save holds 300 coins, and day 1 adds 150.
    EXPECT_EQ(Coins(), 450);
    EXPECT_TRUE(quests->IsWeeklyLoginQuestDayClaimed(1));
    EXPECT_FALSE(quests->ShouldShowWeeklyLoginRewardPopup());
    // A claimed day is claimed once; a day still ahead not at all.
    quests->ClaimWeeklyLoginQuestDayReward(1);
    quests->ClaimWeeklyLoginQuestDayReward(2);
    EXPECT_EQ(Coins(), 450);
    EXPECT_EQ(PlayerData().GetWeeklyLoginClaimedDays(), std::vector<int>{1});

    // Two whole days and five seconds have passed, which makes this day 3: the count is whole days
    // since the start, plus one.
    SetClock(Midnight + 2 * Day + 5);
    EXPECT_EQ(quests->GetTodaysDayNumberOfWeeklyLoginQuest(), 3);
    EXPECT_TRUE(quests->CanClaimWeeklyLoginQuestDay(2));
    EXPECT_TRUE(quests->CanClaimWeeklyLoginQuestDay(3));
    EXPECT_FALSE(quests->CanClaimWeeklyLoginQuestDay(4));
    const int fragments = Inventory().GetItemAmount(ItemId("MachineGunTowerFragment"));
    quests->ClaimWeeklyLoginQuestDayReward(2);
    quests->ClaimWeeklyLoginQuestDayReward(3);
    EXPECT_EQ(Inventory().GetItemAmount(ItemId("MachineGunTowerFragment")), fragments + 6);
    // 20 gems from the new save and 10 from day 3.
    EXPECT_EQ(Gems(), 30);
    EXPECT_EQ(Saved()->WeeklyLoginQuestData.ClaimedDays, (std::vector<int>{1, 2, 3}));
}

TEST_F(QuestManagerTest, TheCycleRestartsAtSevenDaysBeforeAnyoneAsksForADayEight) {
    // Leaves a claimed day behind, so that the empty list after the restart proves that the
    // restart cleared it.
    quests->ClaimWeeklyLoginQuestDayReward(1);
    // 604800 - 864 = 603936 s, or six whole days and a part, so it is still day 7.
    SetClock(Midnight + 7 * Day - 864); // 6.99 days
    EXPECT_EQ(quests->GetTodaysDayNumberOfWeeklyLoginQuest(), 7);
    EXPECT_EQ(quests->GetRemainingTimeToNextWeeklyQuest(), std::chrono::seconds(864));
    SetClock(Midnight + 7 * Day);
    // No tick has run yet: the question itself restarts the cycle.
    EXPECT_EQ(quests->GetTodaysDayNumberOfWeeklyLoginQuest(), 1);
    EXPECT_EQ(Start(), Midnight + 7 * Day);
    EXPECT_TRUE(PlayerData().GetWeeklyLoginClaimedDays().empty());
    EXPECT_TRUE(quests->ShouldShowWeeklyLoginRewardPopup());
}

TEST_F(QuestManagerTest, TheOneSecondCheckRestartsALateCycleAtTodaysMidnight) {
    SetClock(Midnight + 9 * Day + 3600);
    Frames(50);
    // The new start is day 9, not day 7 where the old cycle ended: days missed after the end do
    // not count towards the new cycle.
    EXPECT_EQ(Start(), Midnight + 9 * Day);
    EXPECT_EQ(Saved()->WeeklyLoginQuestData.StartTimestamp, Midnight + 9 * Day);
    // Stopped with its scene, the manager checks no more.
    GameSystemManager::ShutdownCurrentSceneSystems();
    // Day 30 is 21 days into the cycle that began on day 9, so a check that was still running
    // would restart it.
    SetClock(Midnight + 30 * Day);
    Frames(100);
    EXPECT_EQ(Start(), Midnight + 9 * Day);
}

TEST_F(QuestManagerTest, ACycleThatStartsAheadOfTheClockHasNoDayYet) {
    PlayerData().ResetWeeklyLoginQuest(Now() + 3600);
    // The expected values are those of whole days cut towards zero, plus one: -3600 s is 0 days
    // and gives day 1, while two days ahead is -2 and gives -1.
    EXPECT_EQ(quests->GetTodaysDayNumberOfWeeklyLoginQuest(), 1);
    PlayerData().ResetWeeklyLoginQuest(Now() + 2 * Day);
    EXPECT_EQ(quests->GetTodaysDayNumberOfWeeklyLoginQuest(), -1);
    EXPECT_FALSE(quests->CanClaimWeeklyLoginQuestDay(1));
    // With the largest possible start the day must stay at zero or below and not wrap round to a
    // claimable one.
    PlayerData().ResetWeeklyLoginQuest(std::numeric_limits<int64_t>::max());
    EXPECT_LE(quests->GetTodaysDayNumberOfWeeklyLoginQuest(), 0);
}

TEST_F(QuestManagerTest, ADayWithoutARewardRecordsNothing) {
    // The running game shares this set, so the removal takes effect without a new launch. SetUp
    // loads a new set for each test, so it does not spread.
    set->QuestConfiguration->_weeklyLoginQuestRewards.pop_back(); // day 7
    // Makes day 7 today, so that the missing reward is the only obstacle to the claim.
    SetClock(Midnight + 6 * Day);
    try {
        quests->ClaimWeeklyLoginQuestDayReward(7);
        ADD_FAILURE() << "day 7 has no reward";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "There is no entry for Day 7 in _weeklyLoginQuestRewards");
    }
    // The failed claim must leave the day unclaimed, or the player would lose it without a reward.
    EXPECT_FALSE(quests->IsWeeklyLoginQuestDayClaimed(7));
}

TEST_F(QuestManagerTest, AWaveRewardIsClaimableOnceItsWaveIsReached) {
    EXPECT_FALSE(quests->IsWaveRewardClaimable("Forest10"));
    EXPECT_FALSE(quests->HasAnyClaimableWaveReward());
    PlayerData().SetProgressOfLevel("Forest", 9);
    EXPECT_FALSE(quests->IsWaveRewardClaimable("Forest10"));
    PlayerData().SetProgressOfLevel("Forest", 10);
    EXPECT_TRUE(quests->IsWaveRewardClaimable("Forest10"));
    EXPECT_FALSE(quests->IsWaveRewardClaimable("Forest20"));
    EXPECT_TRUE(quests->HasAnyClaimableWaveReward());

    const int keys = Inventory().GetItemAmount(ItemId::SilverKey);
    const int writes = SaveWrites();
    quests->ClaimWaveReward("Forest10");
    // The key, the coins, the gems and the claimed mark go out in a single write, so no save can
    // hold the reward without the mark.
    EXPECT_EQ(SaveWrites(), writes + 1);
    EXPECT_EQ(Inventory().GetItemAmount(ItemId::SilverKey), keys + 1);
    EXPECT_EQ(Coins(), 450);
    EXPECT_EQ(Gems(), 25);
    EXPECT_TRUE(quests->IsWaveRewardClaimed("Forest10"));
    EXPECT_FALSE(quests->IsWaveRewardClaimable("Forest10"));
    EXPECT_FALSE(quests->HasAnyClaimableWaveReward());
    // A repeated claim is ignored without an exception and pays nothing.
    quests->ClaimWaveReward("Forest10");
    EXPECT_EQ(Coins(), 450);
    EXPECT_EQ(Saved()->ClaimedWaveRewards, std::vector<std::string>{"Forest10"});

    try {
        // An unknown id throws; it does not count as a reward that is merely not claimable yet.
        quests->IsWaveRewardClaimable("Forest11");
        ADD_FAILURE() << "there is no Forest11 reward";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "There is no entry for Id Forest11 in _waveReachRewards");
    }
}

} // namespace
