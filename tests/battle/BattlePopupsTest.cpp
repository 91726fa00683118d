/*
 * Opens the victory, defeat, pause and revive popups on the screens alone, without a battle, and
 * checks their texts, their timing and what their buttons lead to. Content comes in through
 * parameter objects, or for the pause popup from the selected world, and goes out as texts, popup
 * keys, the time scale or an answer callback. A frame lasts 20 ms, so frame counts here are
 * durations: 15 frames are 0.3 s.
 */
#include "support/ScreensFixture.h"

#include "battle/level/LevelStatsContainer.h"
#include "battle/managers/TimeManager.h"
#include "battle/popups/LevelEndPopupParams.h"
#include "battle/popups/RevivePopupParams.h"
#include "battle/ui/DefeatPopup.h"
#include "battle/ui/PauseGamePopup.h"
#include "battle/ui/RevivePopup.h"
#include "battle/ui/VictoryPopup.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ui/RewardedAdButton.h"

using namespace varnok;

namespace {

class BattlePopupsTest : public testsupport::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // Boot has to come before the next line, which uses the player data instance. TimeManager
        // is named because the pause test changes and restores the game speed through it.
        Boot({"TimeManager"});
        // The pause popup is opened by name without parameters, and its text shows this world.
        PlayerDataController::Instance()->SetSelectedWorldToPlay("Forest");
    }
    // Searches by component type beneath the UI's object, so a test names the class and not the
    // popup's key.
    template <class T>
    T* Popup() {
        return ui->gameObject()->GetComponentInChildren<T>(true);
    }
    // Four plain ints in a row let a swapped pair compile unnoticed; the victory test passes four
    // different values, so a swap would show in its texts.
    static std::shared_ptr<LevelStatsContainer> Tally(int gold, int gem, int kills, int towers) {
        auto stats = std::make_shared<LevelStatsContainer>();
        stats->CollectedGold = gold;
        stats->CollectedGem = gem;
        stats->KilledEnemies = kills;
        stats->BuiltTowers = towers;
        return stats;
    }
};

TEST_F(BattlePopupsTest, TheVictoryCountsItsTallyUpAndShowsTheWayBackOnlyAtTheEnd) {
    ui->OpenPopupWithParameters(std::make_shared<VictoryPopupParams>("Forest", Tally(37, 5, 120, 7)));
    VictoryPopup* popup = Popup<VictoryPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(CurrentPopupKey(), "VictoryPopup");
    EXPECT_EQ(popup->_headerText->Value(), "Forest Cleared!");
    // No frame has passed yet, so the count stands at zero.
    EXPECT_EQ(popup->_collectedGoldText->Value(), ": x0");
    EXPECT_FALSE(popup->_returnToMainMenuButton->gameObject()->ActiveSelf());
    // Opening 0.3 s, then 0.5 + 0.1 + 0.5 + 0.1 s before the count's second.
    Frames(15 + 60);
    EXPECT_FLOAT_EQ(popup->_headerText->gameObject()->transform().LocalScale().x, 1.0f);
    // Half way through the count (the tween layer's default easing runs ahead of linear).
    Frames(25);
    // The bounds are wide because the easing decides the exact value after half a second.
    EXPECT_GT(popup->Counter(), 0.4f);
    EXPECT_LT(popup->Counter(), 0.95f);
    // The text is compared with the popup's own counter, so this holds whatever the easing.
    EXPECT_EQ(popup->_collectedGoldText->Value(), LevelEndPopupBase::StatText(37, popup->Counter()));
    EXPECT_EQ(LevelEndPopupBase::StatText(37, 0.0f), ": x0");
    // Half of 37 is 18.5, which must round up to 19; cutting off the fraction would give 18.
    EXPECT_EQ(LevelEndPopupBase::StatText(37, 0.5f), ": x19");
    EXPECT_EQ(LevelEndPopupBase::StatText(37, 1.0f), ": x37");
    EXPECT_FALSE(popup->_returnToMainMenuButton->gameObject()->ActiveSelf());
    // Together with the 25 frames above this makes 1.1 s, just past the count's one second.
    Frames(30);
    EXPECT_EQ(popup->_collectedGoldText->Value(), ": x37");
    EXPECT_EQ(popup->_collectedGemText->Value(), ": x5");
    EXPECT_EQ(popup->_killedEnemiesText->Value(), ": x120");
    EXPECT_EQ(popup->_builtTowersText->Value(), ": x7");
    EXPECT_TRUE(popup->_returnToMainMenuButton->gameObject()->ActiveSelf());
    // The way back closes the battle panel and the popup and carries the switch to the menu.
    popup->_returnToMainMenuButton->Press();
    Frames(20);
    EXPECT_EQ(CurrentPanelKey(), "MainMenuLoadingPanel");
}

TEST_F(BattlePopupsTest, TheDefeatNamesTheFailedLevelAndARecordOfAnotherKindShowsNothing) {
    ui->OpenPopupWithParameters(std::make_shared<DefeatPopupParams>("Desert", Tally(3, 0, 9, 2)));
    DefeatPopup* popup = Popup<DefeatPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_headerText->Value(), "Desert Failed!");
    // Four seconds, more than the 130 frames in which the victory's count is finished.
    Frames(200);
    EXPECT_EQ(popup->_killedEnemiesText->Value(), ": x9");
}

TEST_F(BattlePopupsTest, PauseStopsTheGameAndResumeRestoresTheChosenSpeed) {
    TimeManager* time = TimeManager::Instance();
    ASSERT_NE(time, nullptr);
    // A speed other than the normal 1 shows that resuming brings back the chosen speed and not a
    // default.
    time->ChangeSpeedTo(2);
    ui->OpenPopupWithName("PauseGamePopup");
    PauseGamePopup* popup = Popup<PauseGamePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_levelAndWaveText->Value(), "Forest - Wave #1");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    Frames(20);
    popup->_resuemLevelButton->Press();
    Frames(20);
    EXPECT_EQ(CurrentPopupKey(), "");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f);
}

TEST_F(BattlePopupsTest, TheReviveCountdownRunsOnUnscaledTimeAndItsEndAnswersNothing) {
    std::vector<bool> answers;
    // With the game's time stopped, a countdown on scaled time would never move.
    engine::Time::SetTimeScale(0.0f);
    ui->OpenPopupWithParameters(std::make_shared<RevivePopupParams>([&](bool r) { answers.push_back(r); }));
    RevivePopup* popup = Popup<RevivePopup>();
    ASSERT_NE(popup, nullptr);
    Frames(14); // opened
    ASSERT_TRUE(popup->CountdownRunning());
    Frames(1);
    EXPECT_EQ(popup->_countdownText->Value(), "9");
    Frames(470); // 9.4 s
    // The texts fit ten seconds with the fraction cut off: 9.98 s left reads 9, and about 0.6 s
    // left reads 0 while the countdown still runs.
    EXPECT_EQ(popup->_countdownText->Value(), "0");
    Frames(40);
    EXPECT_FALSE(popup->CountdownRunning());
    // Running out neither closes the popup nor answers for the player; that takes a button.
    EXPECT_EQ(CurrentPopupKey(), "RevivePopup");
    EXPECT_TRUE(answers.empty());
    // Cancelling answers false once, even when pressed twice.
    popup->_cancelButton->Press();
    popup->_cancelButton->Press();
    Frames(20);
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The time scale is global state, so it is put back to normal.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(BattlePopupsTest, AWatchedReviveAnswersTrueOnceAndACancelAfterItChangesNothing) {
    std::vector<bool> answers;
    ui->OpenPopupWithParameters(std::make_shared<RevivePopupParams>([&](bool r) { answers.push_back(r); }));
    RevivePopup* popup = Popup<RevivePopup>();
    Frames(20);
    popup->_reviveButton->Press();
    // Three seconds cover the advertisement, the answer and the popup's closing.
    Frames(150);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The button is pressed through the pointer taken earlier, so the popup object must still
    // exist after closing.
    popup->_cancelButton->Press();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(CurrentPopupKey(), "");
}

} // namespace
