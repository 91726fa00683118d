/*
 * Sets the player's energy and the stamp of the last regeneration by hand, lets the energy system
 * work out what is due, then reads back the amount, the countdown in seconds and the save. The
 * limits go into the configuration before the launch, and each test then places the player with
 * Have. Time passes only as AdvanceClock moves it, and Frames gives the running system the chance
 * to act on it.
 */
#include "ProgressionFixture.h"

#include "progression/energy/EnergyManager.h"

using namespace varnok;
using progressiontest::ProgressionTest;

namespace {

// Energy on a five-minute interval up to 30.
class EnergyManagerTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        set->EnergyConfiguration->MaxEnergyAmount = 30;
        set->EnergyConfiguration->EnergyRegenIntervalInMinutes = 5;
        Launch({"EnergyManager"});
    }
    // Writes the two values regeneration is worked out from and adds no points itself, so a test
    // decides when the step runs. Have(10, 17) leaves a stamp 1020 seconds old.
    static void Have(int energy, int64_t minutesSinceRegen) {
        SetCurrency(ResourceType::Energy, energy);
        PlayerData().SetLastEnergyRegenTimestamp(Now() - minutesSinceRegen * 60);
    }
};

TEST_F(EnergyManagerTest, TheStepAddsThePointsDueUpToTheMaximumAndRestartsTheCount) {
    struct Case {
        int energy;
        int64_t minutes;
        int after;
        bool stamped;
    };
    // Only whole five-minute intervals count: 17 / 5 gives 3, so 10 becomes 13. After 40 minutes 8
    // points are due but only one fits under 30.
    const Case cases[] = {
        {10, 17, 13, true},  // three intervals; the two minutes beyond are not carried over
        {29, 40, 30, true},  // eight intervals, one point to the maximum
        {10, 3, 10, false},  // not yet an interval
        {35, 600, 35, false}, // bought beyond the maximum: nothing added, nothing taken
        {30, 600, 30, false},
    };
    for (const Case& c : cases) {
        Have(c.energy, c.minutes);
        const int64_t stamp = PlayerData().GetLastEnergyRegenTimestamp();
        EnergyManager::AddAccumulatedEnergyRegenUpToNow();
        EXPECT_EQ(EnergyManager::GetEnergyAmount(), c.after) << c.energy << " after " << c.minutes;
        // A step that adds nothing must leave the stamp alone. Moving it at 3 minutes would throw
        // away the progress towards the next point.
        EXPECT_EQ(PlayerData().GetLastEnergyRegenTimestamp(), c.stamped ? Now() : stamp) << c.energy << " after " << c.minutes;
        EXPECT_EQ(Saved()->Inventory.Currencies()[ResourceType::Energy], c.after);
    }
}

TEST_F(EnergyManagerTest, TheCountdownRunsDownWhileTheGameRunsAndAPointComesEveryInterval) {
    Have(10, 17);
    EnergyManager::AddAccumulatedEnergyRegenUpToNow();
    EXPECT_EQ(EnergyManager::GetRemainingTimeToNextEnergyRegenTime(), 300);
    // 3 minutes are 180 of the interval's 300 seconds, which leaves 120. The two advances of 60
    // seconds below use these up, and the point comes with the second.
    Have(10, 3);
    EXPECT_EQ(EnergyManager::GetRemainingTimeToNextEnergyRegenTime(), 120);
    AdvanceClock(60);
    Frames(50);
    EXPECT_EQ(EnergyManager::GetRemainingTimeToNextEnergyRegenTime(), 60);
    EXPECT_EQ(EnergyManager::GetEnergyAmount(), 10);
    AdvanceClock(60);
    Frames(50);
    EXPECT_EQ(EnergyManager::GetEnergyAmount(), 11);
    EXPECT_EQ(EnergyManager::GetRemainingTimeToNextEnergyRegenTime(), 300);
    // An old stamp shows no countdown.
    Have(10, 600);
    // Only the sign is checked: a stamp older than one interval leaves no time to wait.
    EXPECT_LE(EnergyManager::GetRemainingTimeToNextEnergyRegenTime(), 0);
}

TEST_F(EnergyManagerTest, PointsEarnedWhileTheGameWasClosedComeAtStartUp) {
    // 62 minutes hold 12 whole intervals, so the second launch alone must bring 10 up to 22.
    Have(10, 62);
    Launch({"EnergyManager"});
    EXPECT_EQ(EnergyManager::GetEnergyAmount(), 22);
}

TEST_F(EnergyManagerTest, SpendingFromAFullBarStartsAFreshInterval) {
    Have(30, 120);
    // The stamp is two hours old because a full bar does not move it. If spending kept it, the
    // next step would find 24 points due and fill the bar to 30 again at once.
    EnergyManager::SpendEnergy(5);
    EXPECT_EQ(EnergyManager::GetEnergyAmount(), 25);
    EXPECT_EQ(EnergyManager::GetRemainingTimeToNextEnergyRegenTime(), 300);
    EnergyManager::AddAccumulatedEnergyRegenUpToNow();
    EXPECT_EQ(EnergyManager::GetEnergyAmount(), 25);
    // Below the maximum the running interval goes on.
    AdvanceClock(200);
    EnergyManager::SpendEnergy(5);
    EXPECT_EQ(EnergyManager::GetRemainingTimeToNextEnergyRegenTime(), 100);
    // Spending more than there is leaves a debt the caller should have refused.
    EnergyManager::SpendEnergy(30);
    // 25 less 5 is 20, and 30 more gives -10. Adding 50 then reaches 40, since AddEnergy does not
    // stop at the maximum of 30.
    EXPECT_EQ(EnergyManager::GetEnergyAmount(), -10);
    EnergyManager::AddEnergy(50);
    EXPECT_EQ(EnergyManager::GetEnergyAmount(), 40);
    EXPECT_EQ(Saved()->Inventory.Currencies()[ResourceType::Energy], 40);
}

TEST_F(EnergyManagerTest, AStoppedEnergyManagerNoLongerRegenerates) {
    Launch({}, {"EnergyManager"});
    Have(10, 0);
    GameSystemManager::ShutdownCurrentSceneSystems();
    // An hour is 12 intervals, so a system still running would have raised 10 to 22.
    AdvanceClock(3600);
    Frames(100);
    EXPECT_EQ(EnergyManager::GetEnergyAmount(), 10);
}

} // namespace
