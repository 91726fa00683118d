/*
 * Holds what the level kinds share: setting up with or without a saved record, switching between
 * card and battle stages, saving, and ending. Initialize subscribes to the spawner, restores a
 * record that passes the virtual CheckSavedRecord, and prepares the grid and spawner. When the
 * base explodes, the player may be offered a revive; a refusal leads through EndLevelWithFail to
 * CompleteLevel, which winning levels call directly. CompleteLevel runs once, guarded by
 * _isCompleted, and settles rewards, progress, popups and analytics in a fixed order.
 */
#include "battle/level/VarnokLevelBehaviour.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/building/BuildingManager.h"
#include "battle/cards/CardManager.h"
#include "battle/coins/GoldBehaviour.h"
#include "battle/grid/GridController.h"
#include "battle/managers/CameraManager.h"
#include "battle/managers/TimeManager.h"
#include "battle/popups/LevelEndPopupParams.h"
#include "battle/popups/RevivePopupParams.h"
#include "battle/rewarded/InGameRewardedAdManager.h"
#include "battle/towers/TowerBehaviour.h"
#include "core/logger/TvkLogger.h"
#include "core/ui/TvkUIController.h"
#include "core/utils/CollectionExtensions.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "services/ads/TvkAdController.h"
#include "services/analytics/TvkAnalyticsController.h"

#include <cmath>
#include <fmt/format.h>

namespace varnok {

namespace {
constexpr const char* TutorialWorldName = "Tutorial";
constexpr const char* NewLevelUnlockedKey = "NewLevelUnlocked";

// Gives null both when there is no controller and when it has no player data yet, so one null
// check covers both.
PlayerDataController* RunningPlayerData() {
    PlayerDataController* playerData = PlayerDataController::Instance();
    return playerData && playerData->HasPlayerData() ? playerData : nullptr;
}

bool SelectedWorldIsTutorial() {
    PlayerDataController* playerData = RunningPlayerData();
    return playerData && playerData->GetSelectedWorldToPlay().value_or(std::string()) == TutorialWorldName;
}
} // namespace

// Subscriptions come first and the spawner last, after the wave index has been restored. Derived
// classes call this before their own setup, which reads the restored state.
void VarnokLevelBehaviour::Initialize() {
    TvkLevelBehaviourBase::Initialize();
    SubscribeToLevelElements();
    TryToInitializeWithSavedData();
    if (EnemySpawner* spawner = Spawner()) spawner->Initialize(EnemySpawnMode());
}

// LastClearedWaveNumber is also the index of the wave to play next. With 10 waves, 0 to 9 are
// accepted; 10 would leave nothing to play. Derived checks call this one first.
bool VarnokLevelBehaviour::CheckSavedRecord(const UnfinishedLevelData& record, std::string& problem) const {
    const int waveCount = GameConfiguration::Current().LevelConfiguration().GetWaveCountOf(LevelName());
    // A record is written only while a further wave remains.
    if (record.LastClearedWaveNumber < 0 || record.LastClearedWaveNumber >= waveCount) {
        problem = "its wave " + std::to_string(record.LastClearedWaveNumber) + " is outside the " +
                  std::to_string(waveCount) + " waves of " + LevelName();
        return false;
    }
    return true;
}

void VarnokLevelBehaviour::TryToInitializeWithSavedData() {
    // Cleared first, so after a rejected or absent record no earlier one remains.
    _restoredRecord.reset();
    PlayerDataController* playerData = RunningPlayerData();
    if (playerData && playerData->HasUnfinishedLevel()) {
        const UnfinishedLevelData record = *playerData->GetUnfinishedLevelData();
        std::string problem;
        // Everything is checked before anything is applied: once OnLoading has run, there is no
        // way back to a fresh level.
        if (CheckSavedRecord(record, problem)) {
            _restoredRecord = record;
            OnLoading(record);
            _levelStatsContainer = std::make_shared<varnok::LevelStatsContainer>(
                record.EarnedResources ? *record.EarnedResources : ResourceContainer());
            CurrentWaveIndex = record.LastClearedWaveNumber;
            // Each way out of this method initializes the grid, and only after the record has been
            // applied or turned down.
            if (varnok::GridController* grid = GridController()) grid->Initialize();
            return;
        }
        // Kept out of this battle; the stored record itself is left for the resume flow.
        TvkLogger::LogError("The unfinished level in the save cannot be resumed in " + LevelName() + ": " + problem +
                            ". The level starts afresh.");
    }
    _levelStatsContainer = std::make_shared<varnok::LevelStatsContainer>();
    if (varnok::GridController* grid = GridController()) grid->Initialize();
}

void VarnokLevelBehaviour::StartLevel() {
    TvkLevelBehaviourBase::StartLevel();
    if (TvkUIController* ui = TvkUIController::Instance()) {
        ui->CloseCurrentPanel();
        ui->OpenPanelWithName(LevelPanelName());
    }
}

void VarnokLevelBehaviour::SubscribeToLevelElements() {
    if (EnemySpawner* spawner = Spawner()) {
        _killProgressConnection = spawner->EnemyKillProgressUpdated.Subscribe(
            [this](float progress, bool allDead) { OnEnemyKillProgressUpdated(progress, allDead); });
    }
}

void VarnokLevelBehaviour::UnSubscribeFromLevelElements() { _killProgressConnection.Disconnect(); }

void VarnokLevelBehaviour::SwitchToCardSelectionStage() {
    // Set before the event is raised, so a listener asking for the current stage already gets the
    // new one. SwitchToBattleStage keeps the same order.
    _inCardSelectionStage = true;
    CardSelectionStageStarted.Raise();
    if (BuildingManager* buildings = BuildingManager::Instance()) buildings->ToggleBuildingMode(true);
}

void VarnokLevelBehaviour::SwitchToBattleStage() {
    _inCardSelectionStage = false;
    BattleStageStarted.Raise();
    if (BuildingManager* buildings = BuildingManager::Instance()) buildings->ToggleBuildingMode(false);
}

// Callers advance CurrentWaveIndex first, so the record names the next wave to play. The tutorial
// is not saved.
void VarnokLevelBehaviour::Save() {
    if (SelectedWorldIsTutorial()) return;
    PlayerDataController* playerData = RunningPlayerData();
    if (!playerData) return;
    UnfinishedLevelData record;
    // The derived class fills in its own fields on a fresh record; the campaign appends its path
    // waypoints to the empty list.
    OnSaving(record);
    BuildingManager* buildings = BuildingManager::Instance();
    BaseBuildingBehaviour* base = buildings ? buildings->BaseBuilding() : nullptr;
    // Without a base building, its health is recorded as 0.
    record.BaseHp = base ? base->Health() : 0.0f;
    record.EarnedResources.emplace(_levelStatsContainer->GetEarnedResourcesAsContainer());
    // A cleared wave is saved the moment its last enemy dies, while that enemy's coins still
    // hop: they are the wave's and land in the tally a moment later, so the save counts them,
    // or a resumed battle would never see them.
    record.EarnedResources->Add(Resource(ResourceType::Coin, GoldBehaviour::ValueInFlight()));
    record.LastClearedWaveNumber = CurrentWaveIndex;
    if (CardManager* cards = CardManager::Instance()) record.SelectedBoostCards = cards->SelectedBoostCards();
    if (InGameRewardedAdManager* chances = InGameRewardedAdManager::Instance()) {
        record.UsedReviveChances = chances->UsedReviveChanceCount;
        record.UsedTowerUpgradeChances = chances->UsedUpgradeTowerChanceCount;
    }
    if (buildings) {
        for (TowerBehaviour* tower : buildings->Towers()) {
            const engine::Transform& t = tower->transform();
            record.PlacedBuildings.emplace_back(tower->BuildingId, t.Position(), t.Rotation());
        }
        for (BuildableObjectBehaviour* building : buildings->OtherBuildings()) {
            const engine::Transform& t = building->transform();
            record.PlacedBuildings.emplace_back(building->BuildingId(), t.Position(), t.Rotation());
        }
    }
    // Handed over only when complete, so no half-filled record reaches the player data.
    playerData->SetUnfinishedLevel(record);
}

// Fails the level at once if no revive is left. Otherwise the game is paused until OnReviveResult,
// which resumes it whatever the answer.
void VarnokLevelBehaviour::OnBaseExploded(BaseBuildingBehaviour* baseBuilding) {
    if (_isCompleted) return;
    InGameRewardedAdManager* chances = InGameRewardedAdManager::Instance();
    if (!chances || !chances->HasReviveChance()) {
        EndLevelWithFail();
        return;
    }
    if (TimeManager* time = TimeManager::Instance()) time->PauseGame();
    // The popup can outlive the level or the base, so the callback holds Refs and looks them up
    // when it runs. If the level is gone, the answer is dropped.
    engine::Ref<VarnokLevelBehaviour> self(this);
    engine::Ref<BaseBuildingBehaviour> base(baseBuilding);
    auto params = std::make_shared<RevivePopupParams>([self, base](bool watched) {
        if (VarnokLevelBehaviour* level = self.Get()) level->OnReviveResult(base.Get(), watched);
    });
    if (TvkUIController* ui = TvkUIController::Instance()) {
        ui->OpenPopupWithParameters(params);
    } else {
        // With no UI to ask through, the answer counts as a refusal. Otherwise the game would stay
        // paused with nothing to resume it.
        OnReviveResult(baseBuilding, false);
    }
}

void VarnokLevelBehaviour::OnReviveResult(BaseBuildingBehaviour* baseBuilding, bool isRewardedWatched) {
    // If the level has ended in the meantime, even a watched ad goes to the other branch, where
    // EndLevelWithFail returns at once.
    if (isRewardedWatched && !_isCompleted) {
        if (baseBuilding) baseBuilding->Revive();
        // The living enemies are removed along with the revive, so they cannot go straight on
        // attacking the restored base.
        if (EnemySpawner* spawner = Spawner()) spawner->KillAllAliveEnemies();
    } else {
        EndLevelWithFail();
    }
    if (TimeManager* time = TimeManager::Instance()) time->Resume();
}

void VarnokLevelBehaviour::EndLevelWithFail() {
    // CompleteLevel has the same guard, but this one is needed too: without it, a second call
    // would shut down the buildings and report the failure again.
    if (_isCompleted) return;
    if (BuildingManager* buildings = BuildingManager::Instance()) buildings->Shutdown();
    DoOnLevelFailed();
    CompleteLevel(false);
}

std::string VarnokLevelBehaviour::FormatElapsedMinutes(float minutes) {
    // Rounds to two decimals, with ties going to the even digit in the default rounding mode:
    // 0.125 becomes 12.5, then 12, and prints as 0.12.
    const double rounded = std::nearbyint(static_cast<double>(minutes) * 100.0) / 100.0;
    return fmt::format("{}", rounded);
}

// The shared ending for victory and defeat. Earned resources, reached progress and blueprint rolls
// are granted in both cases; isSuccess only chooses the popup and the name of the analytics event.
void VarnokLevelBehaviour::CompleteLevel(bool isSuccess) {
    // A late explosion of the base or a second completion changes nothing.
    if (_isCompleted) return;
    // Set before anything else happens, so whatever the steps below trigger cannot complete the
    // level again.
    _isCompleted = true;
    CompletedForTutorial.Raise();
    PlayerDataController* playerData = RunningPlayerData();
    if (playerData) {
        // A finished level must not be offered for resuming, and its earnings, paid out on the
        // next line, must not be collected again from the record.
        playerData->ClearUnfinishedLevelData();
        playerData->Inventory().Currencies().Add(_levelStatsContainer->GetEarnedResourcesAsContainer());
    }
    UnSubscribeFromLevelElements();
    _levelStatsContainer->StopListening();
    // Read before SetReachedMaxWave, which may select the next world, so the popups and analytics
    // below name the world that was played.
    const std::string levelName = LevelName();
    if (playerData) {
        // Both calls use the player data without checking it, so they must stay inside this
        // condition.
        SetReachedMaxWave();
        GrantRandomTowerBlueprint();
    }
    if (BuildingManager* buildings = BuildingManager::Instance()) {
        if (BaseBuildingBehaviour* base = buildings->BaseBuilding()) base->OnLevelEnd();
    }
    if (CameraManager* camera = CameraManager::Instance()) camera->DoOnLevelCompletion();
    if (TvkUIController* ui = TvkUIController::Instance()) {
        if (isSuccess) {
            ui->OpenPopupWithParameters(std::make_shared<VictoryPopupParams>(levelName, _levelStatsContainer));
        } else {
            ui->OpenPopupWithParameters(std::make_shared<DefeatPopupParams>(levelName, _levelStatsContainer));
        }
    }
    if (TvkAnalyticsController* analytics = TvkAnalyticsController::Instance()) {
        TimeManager* time = TimeManager::Instance();
        const float minutes = time ? time->GetElapsedMinutesSinceLevelStart() : 0.0f;
        analytics->SendCustomEvent(TvkAnalyticsCustomEventParameters(
            std::string("LevelCompletion_") + (isSuccess ? "Success" : "Failed"), "Progression", "Level", std::nullopt,
            std::nullopt, TvkAnalyticsCustomEventParameters::NoValue, {TvkAnalyticsParameter("Time", FormatElapsedMinutes(minutes))}));
    }
    if (TvkAdController* ads = TvkAdController::Instance()) {
        // More than 30 seconds must have passed, and the tutorial shows no ad. The campaign can
        // start an interstitial on clearing a wave, so this also spaces out the two when that wave
        // was the last.
        if (ads->InterstitialAdController().SecondsPassedUntilLatestInterstitialWatch() > 30.0 && levelName != TutorialWorldName) {
            ads->StartInterstitialAd();
        }
    }
}

// Follows the configuration's order and skips worlds of other types. Given campaign A, a daily
// challenge and campaign B, the world after A is B. An unknown name, a daily challenge or the last
// campaign world gives nothing.
std::optional<std::string> VarnokLevelBehaviour::NextCampaignWorldAfter(const std::string& worldName) {
    const auto& worlds = GameConfiguration::Current().LevelConfiguration()._worldSpecifications;
    auto it = std::find_if(worlds.begin(), worlds.end(), [&](const WorldSpecification& w) { return w.LevelName == worldName; });
    if (it == worlds.end() || it->LevelType == LevelType::DailyChallenge) return std::nullopt;
    for (++it; it != worlds.end(); ++it) {
        if (it->LevelType == LevelType::Campaign) return it->LevelName;
    }
    return std::nullopt;
}

// Raises the stored progress, never lowers it, and unlocks the next world once the last wave is
// reached. A level with no stored progress is left alone.
void VarnokLevelBehaviour::SetReachedMaxWave() {
    PlayerDataController* playerData = RunningPlayerData();
    const std::string levelName = LevelName();
    int stored = 0;
    if (!playerData->TryGetProgressOfLevel(levelName, stored) || stored >= CurrentWaveIndex + 1) return;
    playerData->SetProgressOfLevel(levelName, CurrentWaveIndex + 1);
    // With 10 waves, index 8 stops here, since 10 >= 10. Index 9, the last wave being played,
    // passes and unlocks the next world, as does index 10 after a win.
    if (GameConfiguration::Current().LevelConfiguration().GetWaveCountOf(levelName) >= CurrentWaveIndex + 2) return;
    const std::optional<std::string> next = NextCampaignWorldAfter(levelName);
    if (!next) return;
    int nextProgress = 0;
    // Progress already made in the next world is kept; only a world without an entry starts at 0.
    if (!playerData->TryGetProgressOfLevel(*next, nextProgress)) playerData->SetProgressOfLevel(*next, 0);
    playerData->SetSelectedCampaignLevel(*next);
    engine::Preferences::Store().SetInt(NewLevelUnlockedKey, 1);
    SendNewWorldAnalytic(levelName);
}

void VarnokLevelBehaviour::SendNewWorldAnalytic(const std::string& completedWorldName) {
    TvkAnalyticsController* analytics = TvkAnalyticsController::Instance();
    PlayerDataController* playerData = RunningPlayerData();
    if (!analytics || !playerData) return;
    analytics->SendCustomEvent(TvkAnalyticsCustomEventParameters("PlayCountBeforeNewLevelUnlock", "CustomProgress", completedWorldName,
                                                                 std::nullopt, std::nullopt,
                                                                 static_cast<float>(playerData->GetLevelPlayCount(completedWorldName))));
}

// Makes one roll per wave reached, each with a chance of about one in four. At index 3 that is
// four rolls, so one fragment on average. The caller must make sure that player data exists.
void VarnokLevelBehaviour::GrantRandomTowerBlueprint() {
    PlayerDataController* playerData = RunningPlayerData();
    const GameConfiguration& configuration = GameConfiguration::Current();
    std::vector<BuildingId> kinds;
    for (const IReadOnlyInventoryItem* item : playerData->Inventory().GetOwnedTowerItems()) {
        const TowerItemSpecification* tower = nullptr;
        if (!configuration.ItemConfiguration().TryGetItemSpecification(item->ItemId(), tower)) continue;
        // Each tower kind is listed once, so owning several items of one kind does not make its
        // fragment more likely.
        if (std::find(kinds.begin(), kinds.end(), tower->RelatedTower) == kinds.end()) kinds.push_back(tower->RelatedTower);
    }
    engine::RandomSource& random = CollectionExtensions::Random();
    for (int roll = 0; roll < CurrentWaveIndex + 1; ++roll) {
        if (random.Value() > 0.25f) continue;
        // With no owned tower there is nothing to grant a fragment of.
        if (kinds.empty()) continue;
        const BuildingId& kind = CollectionExtensions::GetRandomElement(kinds);
        playerData->Inventory().AddItem(configuration.BuildingConfiguration().GetSpecificationOfTower(kind).RelatedFragment, 1, 1);
    }
}

// Measured in the ground plane: from the origin, a base at (3,5,4) is 5 away. With no base the
// result is 0, which a caller cannot tell from standing on it.
float VarnokLevelBehaviour::GetDistanceToBaseBuilding(const glm::vec3& position) const {
    BuildingManager* buildings = BuildingManager::Instance();
    BaseBuildingBehaviour* base = buildings ? buildings->BaseBuilding() : nullptr;
    if (!base) return 0.0f;
    glm::vec3 d = base->transform().Position() - position;
    d.y = 0.0f;
    return glm::length(d);
}

// Covers a level destroyed before completion, whose handlers would otherwise keep a dangling this.
// After CompleteLevel, the connections are simply disconnected again.
void VarnokLevelBehaviour::OnDestroy() { UnSubscribeFromLevelElements(); }

} // namespace varnok
