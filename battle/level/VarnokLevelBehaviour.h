#pragma once

#include "battle/enemies/EnemySpawner.h"
#include "battle/level/LevelStatsContainer.h"
#include "core/gamecycle/TvkLevelBehaviourBase.h"
#include "data/playerdata/UnfinishedLevelData.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace engine {
class VirtualCamera;
}

namespace varnok {

class BaseBuildingBehaviour;
class GridController;
class GroundSquareBehaviour;
class PathBehaviour;

// The root of every level template: the wave counter, the two stages of a wave (card
// selection, then battle), the level's tally, the save of an unfinished level, the reaction to
// a destroyed base and the completion with its rewards. A level ends exactly once.
class VarnokLevelBehaviour : public TvkLevelBehaviourBase {
public:
    // Raised first thing in CompleteLevel; the battle tutorial listens.
    static inline engine::Event<> CompletedForTutorial;
    engine::Event<> BattleStageStarted;
    engine::Event<> CardSelectionStageStarted;

    // Set by the level template.
    engine::Ref<engine::VirtualCamera> _levelFocusCamera;
    engine::Ref<engine::VirtualCamera> _levelSwipeCamera;
    engine::Ref<varnok::GridController> _gridController;
    engine::Ref<EnemySpawner> _enemySpawner;

    varnok::GridController* GridController() const { return _gridController.Get(); }
    EnemySpawner* Spawner() const { return _enemySpawner.Get(); }
    // Created during Initialize; shared so the end-of-level popups can keep it.
    const std::shared_ptr<varnok::LevelStatsContainer>& LevelStatsContainer() const { return _levelStatsContainer; }

    bool WaveGoingOn() const { return _waveGoingOn; }
    // From the start of a card-selection stage to the start of the battle stage that ends it.
    bool InCardSelectionStage() const { return _inCardSelectionStage; }
    void SetWaveGoingOn(bool value) { _waveGoingOn = value; }
    int CurrentWaveIndex = 0;
    int CurrentWaveNumber() const { return CurrentWaveIndex + 1; }
    bool IsCompleted() const { return _isCompleted; }
    // The unfinished-level record this level was resumed from, once it passed the checks;
    // null for a fresh level. The building and card managers restore from it.
    const UnfinishedLevelData* RestoredRecord() const { return _restoredRecord ? &*_restoredRecord : nullptr; }

    void Initialize() override;
    void StartLevel() override;

    virtual std::string LevelPanelName() const = 0;
    virtual std::string LevelName() const = 0;
    virtual EnemySpawner::SpawnMode EnemySpawnMode() const = 0;
    virtual void OnLoading(const UnfinishedLevelData& record) = 0;
    virtual void OnEnemyKillProgressUpdated(float newProgress, bool areAllEnemiesDead) {}
    virtual void SwitchToCardSelectionStage();
    virtual void SwitchToBattleStage();
    virtual void DoOnWaveCompletedSuccessfully() = 0;
    virtual void DoOnLevelFailed() = 0;
    virtual bool CheckIfPlaceIsSuitableForPlacingTower(std::span<GroundSquareBehaviour* const> squares) const = 0;
    virtual bool CheckIfPlaceIsSuitableForPlacingPath(std::span<GroundSquareBehaviour* const> squares,
                                                      const PathBehaviour* pathBehaviour) const = 0;
    virtual glm::vec3 GetDefaultBuildPosition() const = 0;
    virtual glm::vec3 GetPathEndPosition() const = 0;
    virtual void CompleteCardSelectionStage() = 0;
    virtual void SubscribeToLevelElements();
    virtual void UnSubscribeFromLevelElements();
    virtual void OnSaving(UnfinishedLevelData& record) const = 0;

    void Save();
    void OnBaseExploded(BaseBuildingBehaviour* baseBuilding);
    void OnReviveResult(BaseBuildingBehaviour* baseBuilding, bool isRewardedWatched);
    void CompleteLevel(bool isSuccess);
    float GetDistanceToBaseBuilding(const glm::vec3& position) const;

    // The "Time" parameter of the completion event: minutes rounded to two decimals, ties to
    // even, with a point ("3.5", "12.25").
    static std::string FormatElapsedMinutes(float minutes);
    // The world that a completed one unlocks: the next campaign world in the configuration's
    // list; none after the last, and none for the daily challenge.
    static std::optional<std::string> NextCampaignWorldAfter(const std::string& worldName);

protected:
    // Whether a saved record may be resumed in this level; a refusal says why. The base checks
    // the wave number against the world's waves.
    virtual bool CheckSavedRecord(const UnfinishedLevelData& record, std::string& problem) const;
    void OnDestroy() override;

    engine::ScopedConnection _killProgressConnection;

private:
    void TryToInitializeWithSavedData();
    void EndLevelWithFail();
    void SetReachedMaxWave();
    void GrantRandomTowerBlueprint();
    void SendNewWorldAnalytic(const std::string& completedWorldName);

    std::shared_ptr<varnok::LevelStatsContainer> _levelStatsContainer;
    bool _waveGoingOn = false;
    bool _inCardSelectionStage = false;
    bool _isCompleted = false;
    std::optional<UnfinishedLevelData> _restoredRecord;
};

} // namespace varnok
