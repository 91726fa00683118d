#include "ProgressionFixture.h"

#include "progression/dailychallenge/DailyChallengeController.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace varnok;
using progressiontest::ProgressionTest;

namespace {

class DailyChallengeControllerTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        Launch({}, {"DailyChallengeController"});
        challenge = DailyChallengeController::Instance();
        ASSERT_NE(challenge, nullptr);
    }
    // A new save's deck holds its machine gun; its catapult card goes into the second place,
    // so that both towers can be chosen.
    void DeckOfTwo() { PlayerData().SetDeckSlot(1, CatapultCard); }
    void ChooseTowers() {
        DeckOfTwo();
        PlayerData().SetDailyChallengeSlot(0, BuildingId::MachineGunTower);
        PlayerData().SetDailyChallengeSlot(1, BuildingId::CatapultTower);
    }
    static constexpr uint64_t CatapultCard = 1;
    DailyChallengeController* challenge = nullptr;
};

TEST_F(DailyChallengeControllerTest, OnePlayPerUtcDayCountedAcrossMidnight) {
    // A new save counts no day yet: the first question starts today's count.
    EXPECT_TRUE(challenge->HasDailyChallengeChances());
    EXPECT_EQ(Saved()->DailyChallengeData, (DailyChallengePlayData{Midnight, 0}));

    challenge->StartDailyChallenge();
    EXPECT_EQ(Saved()->DailyChallengeData, (DailyChallengePlayData{Midnight, 1}));
    EXPECT_EQ(PlayerData().GetSelectedWorldToPlay(), std::optional<std::string>("DailyChallenge"));
    EXPECT_FALSE(challenge->HasDailyChallengeChances());
    EXPECT_TRUE(challenge->IsDailyChallengeCompleted());

    SetClock(Midnight + Day - 1);
    EXPECT_FALSE(challenge->HasDailyChallengeChances());
    AdvanceClock(1);
    EXPECT_TRUE(challenge->HasDailyChallengeChances());
    EXPECT_EQ(Saved()->DailyChallengeData, (DailyChallengePlayData{Midnight + Day, 0}));
}

TEST_F(DailyChallengeControllerTest, TheStartNeedsTheFirstTwoSlotsAndAChance) {
    DeckOfTwo();
    std::string refusal;
    EXPECT_FALSE(challenge->TryStartDailyChallenge(refusal));
    EXPECT_EQ(refusal, "You must select towers to enter challenge!");
    PlayerData().SetDailyChallengeSlot(1, BuildingId::CatapultTower);
    EXPECT_FALSE(challenge->TryStartDailyChallenge(refusal));
    EXPECT_EQ(refusal, "You must select towers to enter challenge!");
    EXPECT_EQ(Saved()->DailyChallengeData.PlayCount, 0);

    PlayerData().SetDailyChallengeSlot(0, BuildingId::MachineGunTower);
    EXPECT_TRUE(challenge->TryStartDailyChallenge(refusal));
    EXPECT_EQ(refusal, "");
    EXPECT_FALSE(challenge->TryStartDailyChallenge(refusal));
    EXPECT_EQ(refusal, "All daily challenge chances are used up!");
    EXPECT_EQ(Saved()->DailyChallengeData.PlayCount, 1);

    SetClock(Midnight + Day + 60);
    EXPECT_TRUE(challenge->TryStartDailyChallenge(refusal));
}

// A stored tower counts while a card of it is in the deck, whether its slot is open or locked
// now: the deck may have changed since it was chosen.
TEST_F(DailyChallengeControllerTest, AStoredTowerCountsWhileACardOfItIsInTheDeck) {
    ChooseTowers();
    BuildingId tower;
    EXPECT_TRUE(challenge->TryGetChosenTower(1, tower));
    EXPECT_EQ(tower, BuildingId::CatapultTower);

    // The catapult leaves the deck: slot 1 is locked again and its tower not chosen.
    PlayerData().DeleteItemFromDeckSlot(CatapultCard);
    EXPECT_FALSE(challenge->TryGetChosenTower(1, tower));
    std::string refusal;
    EXPECT_FALSE(challenge->TryStartDailyChallenge(refusal));
    EXPECT_EQ(refusal, "You must select towers to enter challenge!");

    // Slot 1 open again with another machine gun in it: the stored catapult is still not in the deck.
    PlayerData().SetDeckSlot(1, Inventory().AddItem(ItemId("MachineGunTowerT1"), 1, 1));
    EXPECT_FALSE(challenge->TryGetChosenTower(1, tower));
    EXPECT_FALSE(challenge->TryStartDailyChallenge(refusal));
    EXPECT_EQ(refusal, "You must select towers to enter challenge!");
    EXPECT_EQ(Saved()->DailyChallengeData.PlayCount, 0);

    // A slot locked since its choice keeps a tower that is in the deck; a slot never chosen has none.
    PlayerData().SetDailyChallengeSlot(4, BuildingId::MachineGunTower);
    EXPECT_TRUE(challenge->TryGetChosenTower(4, tower));
    EXPECT_EQ(tower, BuildingId::MachineGunTower);
    PlayerData().SetDailyChallengeSlot(5, BuildingId::CatapultTower);
    EXPECT_FALSE(challenge->TryGetChosenTower(5, tower));
    EXPECT_FALSE(challenge->TryGetChosenTower(3, tower));
}

TEST_F(DailyChallengeControllerTest, TheChosenTowersAndTheDaysPlayOutliveARestart) {
    ChooseTowers();
    std::string refusal;
    ASSERT_TRUE(challenge->TryStartDailyChallenge(refusal));
    Launch({}, {"DailyChallengeController"});
    BuildingId tower;
    ASSERT_TRUE(PlayerData().TryGetDailyChallengeSlot(1, tower));
    EXPECT_EQ(tower, BuildingId::CatapultTower);
    EXPECT_TRUE(DailyChallengeController::Instance()->IsDailyChallengeCompleted());
}

TEST_F(DailyChallengeControllerTest, TheWavesAreThoseOfTheFurthestCampaignLevelPlayed) {
    const LevelConfiguration& levels = *Config().LevelConfiguration;
    // Only the tutorial has progress: the default waves.
    EXPECT_EQ(challenge->SelectedChallenge().Waves, levels.GetDefaultDailyChallengeWaveSpecifications());
    EXPECT_EQ(challenge->SelectedChallenge().EnemySpawnTier, EnemySpawnTier::TierOne);
    EXPECT_EQ(challenge->SelectedChallenge().ChallengeName(), "DailyChallenge");

    // Desert comes after Forest in the campaign; played first, it still wins.
    PlayerData().SetProgressOfLevel("Desert", 3);
    PlayerData().SetProgressOfLevel("Forest", 12);
    const DailyChallengeData loaded = challenge->LoadRandomDailyChallenge();
    EXPECT_EQ(loaded.Waves, levels.GetWorldSpecification("Desert").WaveSpecifications);
    // Prepared once per start; the running system keeps what it prepared.
    EXPECT_EQ(challenge->SelectedChallenge().Waves, levels.GetDefaultDailyChallengeWaveSpecifications());
    Launch({}, {"DailyChallengeController"});
    EXPECT_EQ(DailyChallengeController::Instance()->SelectedChallenge().Waves, loaded.Waves);
}

// The challenge carries the date the device shows, which differs from the UTC day (by which
// the plays are counted) on either side of a UTC midnight.
TEST_F(DailyChallengeControllerTest, TheChallengeIsDatedWithTheDevicesLocalDate) {
    using namespace std::chrono;
    const char* zoneBefore = std::getenv("TZ");
    const std::optional<std::string> kept = zoneBefore ? std::optional<std::string>(zoneBefore) : std::nullopt;
    struct Case {
        const char* zone; // POSIX form: the offset is the one to add to local time to get UTC
        int64_t at;
        year_month_day date;
    };
    const Case cases[] = {
        {"UTC0", Midnight + 10 * 3600, 2027y / January / 1},
        {"UTC-14", Midnight + 10 * 3600, 2027y / January / 2},   // already the next day east of UTC
        {"UTC+10", Midnight + 5 * 3600, 2026y / December / 31},  // still the day before west of it
        {"UTC+10", Midnight + 10 * 3600, 2027y / January / 1},
        {"UTC-1", Midnight - 30 * 60, 2027y / January / 1},     // the local new year before the UTC one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " at " + std::to_string(c.at));
        setenv("TZ", c.zone, 1);
        tzset();
        SetClock(c.at);
        EXPECT_EQ(challenge->LoadRandomDailyChallenge().ChallengeDate, c.date);
    }
    if (kept) {
        setenv("TZ", kept->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST_F(DailyChallengeControllerTest, TheCountdownRunsToTheNextUtcMidnight) {
    SetClock(Midnight + Day - 30);
    EXPECT_EQ(challenge->GetRemainingTimeSpanToNextChallenge(), std::chrono::seconds(30));
    SetClock(Midnight);
    EXPECT_EQ(challenge->GetRemainingTimeSpanToNextChallenge(), std::chrono::seconds(Day));
}

TEST_F(DailyChallengeControllerTest, AsManySlotsAreOpenAsTheDeckHoldsCards) {
    EXPECT_EQ(challenge->UnlockedSlotCount(), 1);
    PlayerData().SetDeckSlot(1, 1);
    EXPECT_EQ(challenge->UnlockedSlotCount(), 2);
}

} // namespace
