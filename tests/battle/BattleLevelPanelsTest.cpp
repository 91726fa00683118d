#include "support/ScreensFixture.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/building/BuildingManager.h"
#include "battle/cards/CardManager.h"
#include "battle/coins/GoldBehaviour.h"
#include "battle/level/LevelManager.h"
#include "battle/level/VarnokLevelBehaviour.h"
#include "battle/rewarded/InGameRewardedAdManager.h"
#include "battle/towers/TowerBehaviour.h"
#include "battle/ui/CampaignLevelPanel.h"
#include "battle/ui/CardSelectionElement.h"
#include "battle/ui/DailyChallengeLevelPanel.h"
#include "battle/ui/GameSpeedChangeButton.h"
#include "battle/ui/SelectionCard.h"
#include "battle/ui/UpgradeTowerRewardedButton.h"
#include "core/gamesystem/CustomSceneManager.h"
#include "data/json/JsonReader.h"
#include "data/playerdata/PlayerDataController.h"
#include "data/playerdata/UnfinishedLevelData.h"
#include "data/stats/BattleStatsController.h"
#include "progression/ui/ResourceIndicatorElementBase.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "services/ads/TvkAdRewardedController.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace varnok;

namespace {

// A battle started the way the game starts it: the world chosen, the switch to the battle
// scene, the level's panel opening after the loading panel has gone.
class BattleLevelPanelsTest : public testsupport::ScreensFixture {
protected:
    // With `resumed`, the battle is the one that record left.
    CampaignLevelPanel* StartBattle(const std::string& world, const UnfinishedLevelData* resumed = nullptr) {
        return StartBattleOn<CampaignLevelPanel>(world, resumed);
    }
    // A daily challenge is fought with the towers chosen for it, here the deck's machine gun.
    template <class Panel>
    Panel* StartBattleOn(const std::string& world, const UnfinishedLevelData* resumed = nullptr) {
        Boot({"TimeManager"}, {"BattleStatsController", "AmmoPool", "ParticlePoolController", "LevelManager", "CardManager",
                               "BuildingManager", "CameraManager", "TvkInputController", "SkillManager",
                               "InGameRewardedAdManager", "DeckManager"});
        PlayerDataController::Instance()->SetSelectedWorldToPlay(world);
        if (world == "DailyChallenge") PlayerDataController::Instance()->SetDailyChallengeSlot(0, BuildingId::MachineGunTower);
        if (resumed) PlayerDataController::Instance()->SetUnfinishedLevel(*resumed);
        ui->OpenPanelWithName("LevelLoadingPanel"); // which switches to the battle scene once it is up
        const std::string key = Panel().ContextKey();
        const bool opened = FramesUntil([&] { return CurrentPanelKey() == key && !CustomSceneManager::SwitchRunning(); }, 300);
        EXPECT_TRUE(opened) << CurrentPanelKey();
        Frames(60);
        return ui->gameObject()->GetComponentInChildren<Panel>(true);
    }
};

TEST_F(BattleLevelPanelsTest, TheTutorialShowsItsWaveAndItsCardsWithoutPauseSpeedOrRefresh) {
    CampaignLevelPanel* panel = StartBattle("Tutorial");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->CampaignLevel(), nullptr);
    EXPECT_EQ(panel->_waveText->Value(), "Wave: 1/5");
    EXPECT_EQ(panel->_levelText->Value(), "Tutorial");
    EXPECT_FALSE(panel->_pauseButton->gameObject()->ActiveSelf());
    EXPECT_FALSE(panel->_gameSpeedChangeButton->gameObject()->ActiveSelf());
    EXPECT_FALSE(panel->_refreshCardsButton->ActiveSelf());
    EXPECT_TRUE(panel->_cardSelectionStageView->ActiveSelf());
    EXPECT_FALSE(panel->_battleStageView->ActiveSelf());
    EXPECT_FALSE(panel->_cardSelectionElement->SelectionCards().empty());
    EXPECT_TRUE(panel->_cardSelectionElement->Subscribed());
}

TEST_F(BattleLevelPanelsTest, ACampaignWorldShowsPauseAndSpeedAndAStatBoostEndsTheCardStage) {
    CampaignLevelPanel* panel = StartBattle("Forest");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->_pauseButton->gameObject()->ActiveSelf());
    EXPECT_TRUE(panel->_gameSpeedChangeButton->gameObject()->ActiveSelf());
    EXPECT_EQ(panel->_gameSpeedChangeButton->_speedText->Value(), "x1.0");
    const int waves = GameConfiguration::Instance()->LevelConfiguration().GetWaveCountOf("Forest");
    EXPECT_EQ(panel->_waveText->Value(), "Wave: 1/" + std::to_string(waves));

    const CardId boost("BoostAllTowersDamageBy1");
    const auto [stat, value] = GameConfiguration::Instance()->BoostConfiguration().GetProvidedStatsBy(
        GameConfiguration::Instance()->CardConfiguration().GetBoostIdOfCard(boost));
    const float before = BattleStatsController::Instance()->GetBonusStatValue(stat);
    panel->_cardSelectionElement->BoostCardSelected.Raise(boost);
    EXPECT_FLOAT_EQ(BattleStatsController::Instance()->GetBonusStatValue(stat), before + value);
    const auto& registered = CardManager::Instance()->SelectedBoostCards();
    EXPECT_NE(std::find(registered.begin(), registered.end(), boost), registered.end());
    Frames(5);
    EXPECT_TRUE(panel->_battleStageView->ActiveSelf());
    EXPECT_FALSE(panel->_cardSelectionStageView->ActiveSelf());
}

TEST_F(BattleLevelPanelsTest, TheRepairBoostHealsTheBaseAndRegistersNothingAndClosingDropsTheSavedLevel) {
    CampaignLevelPanel* panel = StartBattle("Forest");
    ASSERT_NE(panel, nullptr);
    BaseBuildingBehaviour* base = BaseBuildingBehaviour::Standing();
    ASSERT_NE(base, nullptr);
    base->SetHealth(base->MaxHealth * 0.25f);
    const std::size_t registered = CardManager::Instance()->SelectedBoostCards().size();
    panel->_cardSelectionElement->BoostCardSelected.Raise(CardId("RepairBaseBy100HpBoost"));
    EXPECT_FLOAT_EQ(base->Health(), base->MaxHealth);
    EXPECT_EQ(CardManager::Instance()->SelectedBoostCards().size(), registered);

    LevelManager::RunningLevel()->Save();
    ui->CloseCurrentPanel();
    Frames(30);
    EXPECT_FALSE(PlayerDataController::Instance()->HasUnfinishedLevel());
}

// The upgrade offer follows its tower, so a tower low on the screen puts it over the card row.
TEST_F(BattleLevelPanelsTest, ACardUnderTheOfferTakesTheTapAndTheOffersUncoveredPartStillAsksForTheAdvertisement) {
    CampaignLevelPanel* panel = StartBattle("Forest");
    ASSERT_NE(panel, nullptr);
    const auto& cards = panel->_cardSelectionElement->SelectionCards();
    ASSERT_FALSE(cards.empty());
    ASSERT_TRUE(cards.front()->Interactable);
    const engine::ui::UIRect card = cards.front()->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect();

    // Offered for no tower, the button stays where it is put: half over the card's top edge,
    // as the offer of a tower standing just behind the row would be.
    UpgradeTowerRewardedButton* offer = panel->_upgradeTowerRewardedButton.Get();
    ASSERT_NE(offer, nullptr);
    InGameRewardedAdManager::Instance()->ShowTowerUpgradePopupRequested.Raise(nullptr);
    auto* offerRect = offer->gameObject()->GetComponent<engine::ui::RectTransform>();
    const float height = offerRect->ScreenRect().Height();
    engine::ui::RectTransformUtility::SetScreenPosition(*offerRect, {card.Center().x, card.max.y - 0.5f * height});
    Frames(1);
    ASSERT_TRUE(offer->Offered());
    const engine::ui::UIRect drawn = offerRect->ScreenRect();
    // Points that lie inside the button at any size of its pulse.
    const glm::vec2 overCard{card.Center().x, card.max.y - 0.25f * height};
    const glm::vec2 uncovered{card.Center().x, card.max.y + 0.2f * height};
    ASSERT_TRUE(drawn.Contains(overCard) && card.Contains(overCard));
    ASSERT_TRUE(drawn.Contains(uncovered) && !card.Contains(uncovered));

    int picked = 0;
    engine::ScopedConnection pick = SelectionCard::OnSelected.Subscribe([&](const CardId&, CardType) { ++picked; });
    std::vector<std::string> asked;
    engine::ScopedConnection ad = ads->RewardedAdController().RewardedAdRequested.Subscribe([&](const std::string& r) { asked.push_back(r); });

    Tap(overCard);
    Frames(2);
    EXPECT_EQ(picked, 1);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(offer->Offered());

    Tap(uncovered);
    Frames(2);
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(asked, std::vector<std::string>{"InGameTowerUpgrade"});
}

// A Forest battle left after wave 3 with its machine guns placed: its first card row is wave 4's,
// the first at which a twenty-wave world offers a tower's upgrade.
UnfinishedLevelData ForestLeftAfterWaveThree() {
    JsonReader::Json json;
    std::ifstream(std::filesystem::path(VARNOK_FIXTURES_DIR) / "input" / "forest_after_wave_two.json") >> json;
    UnfinishedLevelData record;
    ReadFrom(JsonReader(json, "forest_after_wave_two"), record);
    record.LastClearedWaveNumber = 3;
    return record;
}

TEST_F(BattleLevelPanelsTest, AResumedBattlesFirstCardStageOffersATowersUpgradeAsAPlayedOneDoes) {
    const UnfinishedLevelData record = ForestLeftAfterWaveThree();
    ASSERT_FALSE(record.PlacedBuildings.empty());
    CampaignLevelPanel* panel = StartBattle("Forest", &record);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(LevelManager::RunningLevel()->CurrentWaveNumber(), 4);
    ASSERT_TRUE(panel->_cardSelectionStageView->ActiveSelf());
    const auto& towers = BuildingManager::Instance()->Towers();
    ASSERT_EQ(towers.size(), 2u) << "the two machine guns of the record";
    UpgradeTowerRewardedButton* offer = panel->_upgradeTowerRewardedButton.Get();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->Offered());
    EXPECT_NE(std::find(towers.begin(), towers.end(), offer->SelectedTower()), towers.end());

    // The battle stage withdraws it as it withdraws any other.
    panel->_cardSelectionElement->BoostCardSelected.Raise(CardId("BoostAllTowersDamageBy1"));
    Frames(5);
    EXPECT_FALSE(offer->Offered());
}

// The daily challenge offers its first card row while its first wave is already coming, and its
// screen opens only once the loading panel has gone: the screen still shows that row.
TEST_F(BattleLevelPanelsTest, TheDailyChallengesFirstCardRowIsShownThoughItsFirstWaveIsAlreadyComing) {
    auto* panel = StartBattleOn<DailyChallengeLevelPanel>("DailyChallenge");
    ASSERT_NE(panel, nullptr);
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->WaveGoingOn());
    ASSERT_TRUE(level->InCardSelectionStage());
    EXPECT_TRUE(panel->_cardSelectionStageView->ActiveSelf());
    EXPECT_FALSE(panel->_battleStageView->ActiveSelf());
    EXPECT_FALSE(panel->_cardSelectionElement->SelectionCards().empty());
    EXPECT_TRUE(FramesUntil([&] { return panel->_cardSelectionElement->Subscribed(); }, 120));

    // Playing a card of it ends the stage as any row does.
    panel->_cardSelectionElement->BoostCardSelected.Raise(CardId("BoostAllTowersDamageBy1"));
    Frames(5);
    EXPECT_FALSE(level->InCardSelectionStage());
    EXPECT_TRUE(panel->_battleStageView->ActiveSelf());
    EXPECT_FALSE(panel->_cardSelectionStageView->ActiveSelf());
}

// While the card row shows, an offer whose tower stands behind it is put on the row, in the
// tower's column, so the player sees it while choosing; once the row has gone it stands over its
// tower again.
TEST_F(BattleLevelPanelsTest, AnOfferWhoseTowerStandsBehindTheCardRowIsShownOverTheRow) {
    const UnfinishedLevelData record = ForestLeftAfterWaveThree();
    CampaignLevelPanel* panel = StartBattle("Forest", &record);
    ASSERT_NE(panel, nullptr);
    UpgradeTowerRewardedButton* offer = panel->_upgradeTowerRewardedButton.Get();
    ASSERT_TRUE(offer->Offered());
    TowerBehaviour* tower = offer->SelectedTower();
    ASSERT_NE(tower, nullptr);
    CardSelectionElement* row = panel->_cardSelectionElement.Get();
    ASSERT_TRUE(row->Showing());
    const engine::ui::UIRect covered = row->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    engine::Camera* camera = engine::Camera::Main();
    // The offer's point: over the tower's body.
    auto point = [&] {
        engine::Object* body = tower->MainBody();
        const glm::vec3 at = body ? body->transform().Position() : tower->transform().Position();
        return camera->WorldToScreenPoint(at + tower->transform().Up() * UpgradeTowerRewardedButton::AboveTower);
    };
    // The tower carried down the grid until its offer's point lies in the middle of the row.
    glm::vec3 at = tower->transform().Position();
    for (int i = 0; i < 200 && point().y > covered.Center().y; ++i) {
        at.z -= 0.05f;
        tower->transform().SetPosition(at);
    }
    ASSERT_LT(point().y, covered.Center().y);
    ASSERT_GT(point().y, covered.min.y);
    Frames(1);
    auto* rt = offer->gameObject()->GetComponent<engine::ui::RectTransform>();
    engine::ui::UIRect shown = rt->ScreenRect();
    EXPECT_TRUE(shown.Intersect(covered).Empty()) << "the offer is not behind the row";
    EXPECT_LT(shown.min.y - covered.max.y, 20.0f) << "it stands on the row";
    EXPECT_NEAR(shown.Center().x, point().x, 1.0f) << "in its tower's column";

    // A tower card taken: the row goes and the offer comes back to its tower.
    panel->_cardSelectionElement->BuildingCardSelected.Raise(BuildingId::MachineGunTower);
    Frames(60);
    ASSERT_FALSE(row->Showing());
    ASSERT_TRUE(offer->Offered());
    shown = rt->ScreenRect();
    EXPECT_NEAR(shown.min.y, point().y, 1.0f);
    EXPECT_NEAR(shown.Center().x, point().x, 1.0f);
}

// A won battle pays its coins into the player's, which its coin counter then counts up to: a coin
// still flying to the counter then is in that payment, and a piece that lands once the level has
// ended is not paid; neither is counted on top, so the counter ends on the player's coins.
TEST_F(BattleLevelPanelsTest, AWonBattlesCoinCounterEndsOnThePlayersCoins) {
    CampaignLevelPanel* panel = StartBattle("Forest");
    ASSERT_NE(panel, nullptr);
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    ASSERT_NE(level, nullptr);
    CoinIndicatorElement* counter = panel->_coinIndicatorElement.Get();
    ASSERT_NE(counter, nullptr);
    const ResourceContainer& wallet = PlayerDataController::Instance()->Inventory().Currencies();
    const int before = wallet[ResourceType::Coin];
    EXPECT_EQ(counter->Amount(), before);

    GoldBehaviour::CollectedAt.Raise(glm::vec3(0.0f), 7);
    Frames(40);
    EXPECT_EQ(counter->Amount(), before + 7) << "a landed coin counts during the battle";
    GoldBehaviour::CollectedAt.Raise(glm::vec3(0.0f), 5);
    Frames(5);
    level->CompleteLevel(true);
    GoldBehaviour::CollectedAt.Raise(glm::vec3(0.0f), 9);
    Frames(60);
    EXPECT_EQ(wallet[ResourceType::Coin], before + 12);
    EXPECT_EQ(counter->Amount(), before + 12);
    EXPECT_EQ(counter->_collectibleAmountText->Value(), std::to_string(before + 12));
}

} // namespace
