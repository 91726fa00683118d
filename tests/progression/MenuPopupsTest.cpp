// The menu's popups as a player meets them: the weekly login's days and countdown, the wave
// rewards moving on, the idle reward, energy for gems, the rate-us choices, the new chapter
// and the unfinished battle.
#include "support/ScreensFixture.h"

#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Clock.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ReviewService.h"
#include "progression/parameters/NewLevelUnlockedPopupParams.h"
#include "progression/quests/QuestManager.h"
#include "progression/shared/MidScreenMessage.h"
#include "progression/ui/popups/IdleRewardPopup.h"
#include "progression/ui/popups/NewLevelUnlockedPopup.h"
#include "progression/ui/popups/PurchaseEnergyPopup.h"
#include "progression/ui/popups/PurchaseEnergyWithGemsElement.h"
#include "progression/ui/popups/RateUsPopup.h"
#include "progression/ui/popups/RateUsStarBehaviour.h"
#include "progression/ui/popups/ResumeSavedGamePopup.h"
#include "progression/ui/popups/WaveRewardElement.h"
#include "progression/ui/popups/WaveRewardsPopup.h"
#include "progression/ui/popups/WeeklyLoginRewardPopup.h"
#include "progression/ui/popups/WeeklyRewardButton.h"
#include "progression/ui/widgets/ItemIndicator.h"
#include "services/analytics/TvkAnalyticsController.h"
#include "services/inappreview/TvkInAppReviewController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace varnok;

namespace {

// Seconds in a day. With Midnight it places the clock: day n of the weekly login begins at
// Midnight + (n - 1) * Day, so day 3 runs from Midnight + 2 * Day up to Midnight + 3 * Day.
constexpr int64_t Day = 86400;
constexpr int64_t Midnight = 1798761600; // 2027-01-01 00:00:00 UTC

// Runs each popup against booted managers, a clock set by hand and a recorder for the mid-screen
// messages. The clock override and the message presenter are static and outlive a test, so
// TearDown has to undo both.
class MenuPopupsTest : public testsupport::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // Ten in the morning of the first day, set before Boot so that the managers already start
        // under the fixed time. The idle reward test counts its ten minutes back from this same
        // moment.
        SetClock(Midnight + 10 * 3600);
        // The lambda keeps a pointer to this fixture, so it must not stay installed after the test
        // object is gone; TearDown clears it for that reason.
        MidScreenMessage::SetPresenter([this](const std::string& m, float) { messages.push_back(m); });
        Boot({"ShopManager", "QuestManager", "IdleRewardManager", "EnergyManager"});
        quests = QuestManager::Instance();
        ASSERT_NE(quests, nullptr);
    }
    void TearDown() override {
        MidScreenMessage::SetPresenter(nullptr);
        // An empty optional takes the override away again; otherwise the next test in the process
        // would begin at this test's time.
        engine::Clock::SetOverride(std::nullopt);
        ScreensFixture::TearDown();
    }
    static void SetClock(int64_t unixSeconds) {
        engine::Clock::SetOverride(std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds)));
    }
    // Opens a popup by its key, gives it 30 frames (half a second at 60 a second) and returns its
    // component of type P. The key check does not stop the test and the result can be null, so
    // callers assert on the pointer before using it.
    template <class P> P* Open(const char* key) {
        ui->OpenPopupWithName(key);
        Frames(30);
        EXPECT_EQ(CurrentPopupKey(), key);
        return ui->gameObject()->GetComponentInChildren<P>(true);
    }
    void CloseAll() {
        // Four rounds at most, so a popup that refuses to close cannot hang the test; the loop
        // ends early once no popup is left. The frames after each close let the next key be read
        // when the closing has played out.
        for (int i = 0; i < 4 && !CurrentPopupKey().empty(); ++i) {
            ui->CloseCurrentPopup();
            Frames(30);
        }
    }
    static PlayerDataController& Player() { return *PlayerDataController::Instance(); }
    static int Currency(const ResourceType& type) { return Player().Inventory().Currencies().GetAmountUnsafe(type); }
    // The wallet is changed by a difference, so the amount added may be negative: with 50 gems
    // held and 20 wanted, -30 is added. Whatever the player started with, the balance ends at the
    // amount asked for.
    static void SetCurrency(const ResourceType& type, int amount) {
        auto& wallet = Player().Inventory().Currencies();
        wallet.Add(Resource(type, amount - wallet.GetAmountUnsafe(type)));
    }
    static const GameConfiguration& Config() { return *GameConfiguration::Instance(); }

    QuestManager* quests = nullptr;
    // Texts of the mid-screen messages in the order they were shown; their second argument, a
    // float, is dropped.
    std::vector<std::string> messages;
};

} // namespace

TEST_F(MenuPopupsTest, WeeklyLoginShowsTheDaysToClaimAndCountsDownToTheNextDay) {
    // Each claim is made on its own day: day 1 at 10:00 under the clock from SetUp, day 2 at 01:00
    // after the clock has moved. That leaves day 3 as the one to claim when the popup opens.
    quests->ClaimWeeklyLoginQuestDayReward(1);
    SetClock(Midnight + Day + 3600);
    quests->ClaimWeeklyLoginQuestDayReward(2);
    // Day 3, 05:03:09 before the next midnight.
    SetClock(Midnight + 3 * Day - (5 * 3600 + 3 * 60 + 9));
    auto* popup = Open<WeeklyLoginRewardPopup>("WeeklyLoginRewardPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_messageText->Value(), "Tap on day to claim reward!");
    EXPECT_EQ(popup->_remainingTimeText->Value(), "05:03:09");
    // The popup is already open here, so the new text shows that the countdown is read from the
    // clock again while frames run and not only on opening.
    engine::Clock::Advance(std::chrono::seconds(1));
    Frames(1);
    EXPECT_EQ(popup->_remainingTimeText->Value(), "05:03:08");
    // At the midnight that begins day 3 the next day is a whole day away.
    SetClock(Midnight + 2 * Day);
    Frames(1);
    EXPECT_EQ(popup->_remainingTimeText->Value(), "24:00:00");
    // Back to the evening of day 3, one second later than at the opening, so that the day buttons
    // are checked well inside the day and not on its boundary.
    SetClock(Midnight + 3 * Day - (5 * 3600 + 3 * 60 + 8));
    Frames(1);
    // Days 1 and 2 carry the claimed mark, day 3 alone is selectable and shining, and days 4 to 7
    // show neither mark.
    for (int d = 1; d <= 7; ++d) {
        SCOPED_TRACE(d);
        WeeklyRewardButton* day = popup->Day(d);
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(day->_rewardDayName->Value(), "Day: " + std::to_string(d));
        EXPECT_EQ(day->_claimedIndicator->ActiveSelf(), d <= 2);
        EXPECT_EQ(day->_selectableIndicator->ActiveSelf(), d == 3);
        EXPECT_EQ(day->Shining(), d == 3);
    }
    // Day 3 is 10 gems; day 4 is still ahead.
    EXPECT_EQ(popup->Day(3)->_itemIndicator->_rewardAmountText->Value(), "x10");
    const int gems = Currency(ResourceType::Gem);
    // Pressing a day that has not come must change nothing: the popup stays on top and day 4 stays
    // unclaimed. The gem count was read before this press, so the +10 below also covers it.
    popup->Day(4)->_rewardButton->Press();
    Frames(5);
    EXPECT_EQ(CurrentPopupKey(), "WeeklyLoginRewardPopup");
    EXPECT_FALSE(quests->IsWeeklyLoginQuestDayClaimed(4));
    popup->Day(3)->_rewardButton->Press();
    Frames(5);
    EXPECT_EQ(Currency(ResourceType::Gem), gems + 10);
    EXPECT_EQ(CurrentPopupKey(), "EarningsDisplayPopup");
    EXPECT_TRUE(popup->Day(3)->_claimedIndicator->ActiveSelf());
    EXPECT_FALSE(popup->Day(3)->Shining());
    CloseAll();
    // The returned pointer is ignored and the first one is used again, which relies on the popup
    // object being kept and reopened. With day 3 claimed, the message changes from the tap hint to
    // the daily login hint.
    Open<WeeklyLoginRewardPopup>("WeeklyLoginRewardPopup");
    EXPECT_EQ(popup->_messageText->Value(), "Login everyday to claim rewards!");
    // 86461 seconds are 24 hours, 1 minute and 1 second: the hours run past 23 and are not turned
    // into days.
    EXPECT_EQ(WeeklyLoginRewardPopup::FormatRemainingTime(std::chrono::seconds(Day + 61)), "24:01:01");
}

TEST_F(MenuPopupsTest, WaveRewardsMoveOnAndHaveAStateWhenEveryRewardIsClaimed) {
    const auto& rewards = Config().QuestConfiguration().AllWaveRewards();
    // The checks below index rewards 0 to 3, so fewer than four would read past the end.
    ASSERT_GE(rewards.size(), 4u);
    // The first two claimed; the third's level not yet reached as far as its wave.
    for (int i : {0, 1}) {
        // Progress is raised to the target wave before the claim, so the reward is earned at the
        // moment it is claimed.
        Player().SetProgressOfLevel(rewards[i].LevelName, rewards[i].TargetWave);
        quests->ClaimWaveReward(rewards[i].Id());
    }
    Player().SetProgressOfLevel(rewards[2].LevelName, rewards[2].TargetWave - 1);
    auto* popup = Open<WaveRewardsPopup>("WaveRewardsPopup");
    ASSERT_NE(popup, nullptr);
    // True when the element is active and both its chapter and its wave text belong to the given
    // reward. Both texts are compared because either one alone might also fit another reward.
    auto shows = [&](int element, size_t reward) {
        WaveRewardElement* e = popup->_waveRewardElements[static_cast<size_t>(element)].Get();
        return e->gameObject()->ActiveSelf() && e->_chapterText->Value() == rewards[reward].LevelName &&
               e->_waveText->Value() == "Wave " + std::to_string(rewards[reward].TargetWave);
    };
    // The three elements are a window around the reward to claim: the last claimed one, the
    // current one in the middle, and the one after it. With rewards 0 and 1 claimed, that gives 1,
    // 2 and 3.
    EXPECT_TRUE(shows(0, 1));
    EXPECT_TRUE(shows(1, 2));
    EXPECT_TRUE(shows(2, 3));
    EXPECT_FALSE(popup->_claimButton->gameObject()->ActiveSelf());
    EXPECT_EQ(popup->_claimInfoText->Value(), "Clear <color=green>" + rewards[2].LevelName + "</color> - <color=yellow>Wave " +
                                                  std::to_string(rewards[2].TargetWave) + "</color> to claim");
    const auto& container = Config().ItemConfiguration().GetContainerSpecification(rewards[2].Reward);
    // The current reward's container gets one indicator for each item in it and one for each
    // resource.
    EXPECT_EQ(popup->SpawnedItemIndicators().Count(), container.ItemContents.size() + container.ResourceContents.Count());

    // Reached: the claim shows, and claiming moves every element one reward on.
    Player().SetProgressOfLevel(rewards[2].LevelName, rewards[2].TargetWave);
    // The progress was changed behind the open popup, so it is told to refresh. After the claim
    // button's press no refresh is called, since the claim itself has to move the elements.
    popup->RefreshUI();
    ASSERT_TRUE(popup->_claimButton->gameObject()->ActiveSelf());
    EXPECT_FALSE(popup->_claimInfoText->gameObject()->ActiveSelf());
    popup->_claimButton->Press();
    EXPECT_TRUE(quests->IsWaveRewardClaimed(rewards[2].Id()));
    // The window is now 2, 3, 4. The last element is left unchecked because only four rewards are
    // guaranteed above.
    EXPECT_TRUE(shows(0, 2));
    EXPECT_TRUE(shows(1, 3));

    // Everything claimed: the last reward shows as done, with nothing to claim.
    for (const auto& r : rewards) {
        Player().SetProgressOfLevel(r.LevelName, 999);
        quests->ClaimWaveReward(r.Id());
    }
    popup->RefreshUI();
    // With no reward left to claim the selection is an empty optional, and the window shrinks to
    // its first element, which holds the last reward.
    EXPECT_FALSE(popup->SelectedWaveReward().has_value());
    EXPECT_TRUE(shows(0, rewards.size() - 1));
    EXPECT_FALSE(popup->_waveRewardElements[1]->gameObject()->ActiveSelf());
    EXPECT_FALSE(popup->_waveRewardElements[2]->gameObject()->ActiveSelf());
    EXPECT_EQ(popup->SpawnedItemIndicators().Count(), 0u);
    EXPECT_FALSE(popup->_claimButton->gameObject()->ActiveSelf());
    EXPECT_EQ(popup->_claimInfoText->Value(), WaveRewardsPopup::AllClaimedMessage);
    popup->_claimButton->Press(); // a stale press claims nothing
}

TEST_F(MenuPopupsTest, IdleRewardIsClaimedOnlyAfterTheMinimumTime) {
    // The last claim is put ten minutes before the clock set in SetUp, too short a time for the
    // button to be enabled.
    Player().SetLastIdleRewardClaimTimestamp(Midnight + 10 * 3600 - 10 * 60);
    auto* popup = Open<IdleRewardPopup>("IdleRewardPopup");
    ASSERT_NE(popup, nullptr);
    // Ten minutes away: the tiles, but no claim yet.
    EXPECT_FALSE(popup->_claimButton->IsInteractable());
    EXPECT_EQ(popup->ActiveItemIndicators().Count(), 2u);
    CloseAll();
    SetClock(Midnight + 12 * 3600 - 10 * 60); // two hours away
    Open<IdleRewardPopup>("IdleRewardPopup");
    ASSERT_TRUE(popup->_claimButton->IsInteractable());
    std::vector<std::string> amounts;
    for (ItemIndicator* tile : popup->ActiveItemIndicators().Tiles()) amounts.push_back(tile->_rewardAmountText->Value());
    // Two hours since the last claim give 120 on the first tile and 2 on the second; the 120 is
    // then matched against the growth of the coin balance.
    EXPECT_EQ(amounts, (std::vector<std::string>{"x120", "x2"}));
    const int coins = Currency(ResourceType::Coin);
    popup->_claimButton->Press();
    Frames(5);
    EXPECT_EQ(Currency(ResourceType::Coin), coins + 120);
    EXPECT_EQ(CurrentPopupKey(), "EarningsDisplayPopup");
    // The tiles are read again while the earnings popup is on top: the claim restarts the waiting
    // time, so both amounts fall to zero and the button is disabled again.
    amounts.clear();
    for (ItemIndicator* tile : popup->ActiveItemIndicators().Tiles()) amounts.push_back(tile->_rewardAmountText->Value());
    EXPECT_EQ(amounts, (std::vector<std::string>{"x0", "x0"}));
    EXPECT_FALSE(popup->_claimButton->IsInteractable());
}

TEST_F(MenuPopupsTest, EnergyForGemsSaysWhatIsMissingOrClosesAndShowsTheEnergy) {
    auto* popup = Open<PurchaseEnergyPopup>("PurchaseEnergyPopup");
    ASSERT_NE(popup, nullptr);
    PurchaseEnergyWithGemsElement* gems = popup->_purchaseWithGemElement.Get();
    const int price = gems->RequiredResourceAmount();
    // The price comes from the element itself, so the test does not depend on its value; it must
    // be above zero for the balance of one gem less to make sense.
    ASSERT_GT(price, 0);
    EXPECT_EQ(gems->_energyAmountText->Value(), "x12");
    SetCurrency(ResourceType::Gem, price - 1);
    const int energy = Currency(ResourceType::Energy);
    engine::ui::PointerEventData touch;
    // The handler is called directly with a blank pointer event, without a tap on the screen. One
    // gem short, it shows a message and leaves gems, energy and popup as they were.
    gems->OnPointerDown(touch);
    EXPECT_EQ(messages, std::vector<std::string>{"You need x" + std::to_string(price) + " gems."});
    EXPECT_EQ(Currency(ResourceType::Gem), price - 1);
    EXPECT_EQ(Currency(ResourceType::Energy), energy);
    EXPECT_EQ(CurrentPopupKey(), "PurchaseEnergyPopup");
    // Exactly the price is enough, and it leaves the balance at zero.
    SetCurrency(ResourceType::Gem, price);
    gems->OnPointerDown(touch);
    Frames(40);
    EXPECT_EQ(Currency(ResourceType::Gem), 0);
    EXPECT_EQ(Currency(ResourceType::Energy), energy + 12);
    EXPECT_EQ(CurrentPopupKey(), "EarningsDisplayPopup");
}

TEST_F(MenuPopupsTest, RateUsSendsItsChoicesAndLaunchesTheReview) {
    auto review = std::make_shared<platform::StandInReviewService>();
    platform::ReviewService::SetCurrent(review);
    // The services the start-up would have started.
    auto start = [](auto* existing, auto make) {
        // Creates the controller only when no instance exists yet, but initializes it in either
        // case.
        if (!existing) existing = make();
        existing->Initialize();
    };
    start(TvkAnalyticsController::Instance(),
          [] { return engine::Object::Create("TvkAnalyticsController")->AddComponent<TvkAnalyticsController>(); });
    start(TvkInAppReviewController::Instance(),
          [] { return engine::Object::Create("TvkInAppReviewController")->AddComponent<TvkInAppReviewController>(); });
    // The events the analytics controller sent, by key.
    auto keys = [&] {
        // Rebuilds the list from the game's log on each call, in log order, so each comparison
        // covers the whole sequence so far and would also catch an event sent twice.
        std::vector<std::string> out;
        for (const std::string& line : log.gameLines) {
            for (const char* key : {"Offered", "Accepted", "Rejected"}) {
                if (line.find(std::string("Sending ") + key + " event") != std::string::npos) out.push_back(key);
            }
        }
        return out;
    };
    auto* popup = Open<RateUsPopup>("RateUsPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(keys(), std::vector<std::string>{"Offered"});
    for (const auto& star : popup->_stars) EXPECT_TRUE(star->Animating());
    // Accepting shows one review sheet and leaves the popup open. Cancelling afterwards still
    // sends its own event and closes it.
    popup->_continueToReviewButton->Press();
    Frames(10);
    EXPECT_EQ(keys(), (std::vector<std::string>{"Offered", "Accepted"}));
    EXPECT_EQ(CurrentPopupKey(), "RateUsPopup");
    EXPECT_EQ(review->SheetsShown(), 1);
    popup->_cancelButton->Press();
    Frames(30);
    EXPECT_EQ(keys(), (std::vector<std::string>{"Offered", "Accepted", "Rejected"}));
    EXPECT_NE(CurrentPopupKey(), "RateUsPopup");
    // Closed, the stars rest where they began.
    for (const auto& star : popup->_stars) {
        EXPECT_FALSE(star->Animating());
        EXPECT_FLOAT_EQ(star->_selfRectTransform->AnchoredPosition().y, star->InitialHeight());
    }
    platform::ReviewService::SetCurrent(nullptr);
}

TEST_F(MenuPopupsTest, NewChapterPlaysItsOpeningAndClosesWithoutAWorld) {
    // Opened without the Open helper, because the popup needs its world's name as a parameter and
    // is looked at after a single frame, before the button appears; the helper's 30 frames would
    // run into the animation.
    ui->OpenPopupWithParameters(std::make_shared<NewLevelUnlockedPopupParams>("Arctic"));
    auto* popup = ui->gameObject()->GetComponentInChildren<NewLevelUnlockedPopup>(true);
    ASSERT_NE(popup, nullptr);
    Frames(1);
    EXPECT_EQ(popup->_levelName->Value(), "Arctic");
    // The world's picture, and behind it the same picture darkened as its shadow.
    EXPECT_EQ(popup->_levelShadowIcon->Sprite(), popup->_levelIcon->Sprite());
    EXPECT_EQ(popup->_levelShadowIcon->Icon(), popup->_levelIcon->Icon());
    EXPECT_EQ(glm::vec3(popup->_levelShadowIcon->Color()), glm::vec3(0.0f));
    EXPECT_LT(popup->_levelShadowIcon->Color().a, 1.0f);
    EXPECT_FALSE(popup->_returnToMainMenuButton->gameObject()->ActiveSelf());
    EXPECT_TRUE(popup->Shining());
    // The opening animation, the 0.5 s growth of the picture, the stamp, 0.5 s, the button.
    Frames(static_cast<int>((0.25f + 0.5f + 0.1f) * 60));
    // About 0.85 s in, the stamp has been due since 0.75 s, while the button follows only at 1.25
    // s. The 40 frames after that bring the time to about 1.5 s, past the button's moment.
    EXPECT_TRUE(popup->_newLevelStampIcon->gameObject()->ActiveSelf());
    EXPECT_FALSE(popup->_returnToMainMenuButton->gameObject()->ActiveSelf());
    Frames(40);
    ASSERT_TRUE(popup->_returnToMainMenuButton->gameObject()->ActiveSelf());
    popup->_returnToMainMenuButton->Press();
    Frames(30);
    EXPECT_EQ(CurrentPopupKey(), "");
    EXPECT_FALSE(popup->Shining());

    // Without its record, or for a world the game does not have: logged, and closed at once.
    for (bool withRecord : {false, true}) {
        SCOPED_TRACE(withRecord);
        if (withRecord) ui->OpenPopupWithParameters(std::make_shared<NewLevelUnlockedPopupParams>("Atlantis"));
        else ui->OpenPopupWithName("NewLevelUnlockedPopup");
        Frames(40);
        EXPECT_EQ(CurrentPopupKey(), "");
        EXPECT_FALSE(popup->Shining());
    }
    int logged = 0;
    // Each matching line adds one. A total of two means one message for each failed opening and
    // none for the valid world opened first.
    for (const std::string& line : log.gameLines) logged += line.find("NewLevelUnlockedPopup was opened") != std::string::npos;
    EXPECT_EQ(logged, 2);
}

TEST_F(MenuPopupsTest, GivingUpTheUnfinishedBattleIsNotOfferedAgain) {
    UnfinishedLevelData level;
    level.LastClearedWaveNumber = 3;
    Player().SetUnfinishedLevel(level);
    ASSERT_TRUE(Player().HasUnfinishedLevel());
    auto* popup = Open<ResumeSavedGamePopup>("ResumeSavedGamePopup");
    ASSERT_NE(popup, nullptr);
    // Cancelling here gives the battle up: the saved level is removed from the player's data, so
    // there is nothing left to offer later.
    popup->_cancelButtonButton->Press();
    Frames(30);
    EXPECT_FALSE(Player().HasUnfinishedLevel());
    EXPECT_EQ(CurrentPopupKey(), "");
}
