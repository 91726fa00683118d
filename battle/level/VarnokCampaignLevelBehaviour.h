#pragma once

#include "battle/level/VarnokLevelBehaviour.h"
#include "engine/spline/SplinePath.h"

namespace engine {
class CameraTargetGroup;
}

namespace varnok {

// The level of every campaign world and of the tutorial: each wave opens with a card stage,
// then the spawner drops at the open end of the enemy path; a cleared wave is saved and the
// spawner flies away and back; after the last wave it collapses and the level is won. Every
// path piece the player places is joined onto the open end of the path.
class VarnokCampaignLevelBehaviour : public VarnokLevelBehaviour {
public:
    engine::Event<float> WaveProgressUpdated;
    engine::Event<int> WaveStarted;
    engine::Event<int> WaveCompleted;

    // Set by the level template.
    engine::Ref<engine::SplinePath> PathToBase;
    engine::Ref<engine::VirtualCamera> _levelBattleFocusCamera;
    engine::Ref<engine::CameraTargetGroup> _battleFocusGroupComposer;
    engine::Ref<engine::Object> _initialBuildPosition;

    GroundSquareBehaviour* PathEndSquare() const { return _pathEndSquare.Get(); }
    GroundSquareBehaviour* LastPathSquare() const { return _lastPathSquare.Get(); }

    std::string LevelPanelName() const override { return "CampaignLevelPanel"; }
    std::string LevelName() const override;
    EnemySpawner::SpawnMode EnemySpawnMode() const override { return EnemySpawner::SpawnMode::SpawnForCampaignLevel; }

    void Initialize() override;
    void StartLevel() override;
    void OnLoading(const UnfinishedLevelData& record) override;
    void OnSaving(UnfinishedLevelData& record) const override;
    void OnEnemyKillProgressUpdated(float newProgress, bool areAllEnemiesDead) override;
    void SwitchToBattleStage() override;
    void DoOnWaveCompletedSuccessfully() override;
    void DoOnLevelFailed() override;
    bool CheckIfPlaceIsSuitableForPlacingTower(std::span<GroundSquareBehaviour* const> squares) const override;
    bool CheckIfPlaceIsSuitableForPlacingPath(std::span<GroundSquareBehaviour* const> squares,
                                              const PathBehaviour* pathBehaviour) const override;
    glm::vec3 GetDefaultBuildPosition() const override;
    glm::vec3 GetPathEndPosition() const override;
    // Ends the card stage; outside one (the gate of the last wave still flying off, the next
    // wave not yet handed to it) it does nothing, so no wave is started without its enemies.
    void CompleteCardSelectionStage() override {
        if (InCardSelectionStage()) SwitchToBattleStage();
    }
    void SubscribeToLevelElements() override;
    void UnSubscribeFromLevelElements() override;

    void UpdatePathLastSquare();
    void UpdatePathEndSquare();
    void StartNextWave();
    void SpawnEnemySpawnerAt(const glm::vec3& position, const glm::vec3& spawnerForward);
    void DestroyEnemySpawner();
    void FlyEnemySpawner();
    void OnAPathAdded(PathBehaviour* newPath);
    void RecalculatePathWith(const PathBehaviour& newPath);
    void OnEnemySpawnerCollapsed();
    void OnEnemySpawnerFlyBackCompleted();

    // The path's normalised tangent at parameter 0 (zero when not longer than 1e-5).
    glm::vec3 OpenEndDirection() const;

protected:
    bool CheckSavedRecord(const UnfinishedLevelData& record, std::string& problem) const override;

private:
    void SendWaveProgressionEvent(int type) const;

    engine::Ref<GroundSquareBehaviour> _pathEndSquare;
    engine::Ref<GroundSquareBehaviour> _lastPathSquare;
    engine::ScopedConnection _pathAdded;
    engine::ScopedConnection _spawnerCollapsed;
    engine::ScopedConnection _spawnerFlyBackCompleted;
};

} // namespace varnok
