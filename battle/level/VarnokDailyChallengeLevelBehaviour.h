#pragma once

#include "battle/level/VarnokLevelBehaviour.h"

namespace varnok {

// The daily challenge: waves follow one another without a pause, every kill gives experience,
// each experience level opens a card pick while the enemies keep coming, and the level is won
// when every enemy of all waves is dead. No path is built.
class VarnokDailyChallengeLevelBehaviour : public VarnokLevelBehaviour {
public:
    static constexpr float _maxExperienceValue = 100.0f;

    // (experience as a share of one level, current experience level)
    engine::Event<float, int> ExperienceUpdated;

    std::string LevelPanelName() const override { return "DailyChallengeLevelPanel"; }
    std::string LevelName() const override;
    EnemySpawner::SpawnMode EnemySpawnMode() const override { return EnemySpawner::SpawnMode::SpawnForDailyChallenge; }

    void Initialize() override;
    void StartLevel() override;
    void OnLoading(const UnfinishedLevelData&) override {}
    void OnSaving(UnfinishedLevelData& record) const override { record.IsDailyChallenge = true; }
    void OnEnemyKillProgressUpdated(float newProgress, bool areAllEnemiesDead) override;
    void DoOnWaveCompletedSuccessfully() override {}
    void DoOnLevelFailed() override {}
    bool CheckIfPlaceIsSuitableForPlacingTower(std::span<GroundSquareBehaviour* const>) const override { return true; }
    bool CheckIfPlaceIsSuitableForPlacingPath(std::span<GroundSquareBehaviour* const>, const PathBehaviour*) const override {
        return false;
    }
    glm::vec3 GetDefaultBuildPosition() const override { return glm::vec3(0.0f); }
    glm::vec3 GetPathEndPosition() const override { return glm::vec3(0.0f); }
    // Back to the battle stage, or on to the next pick when levels were gained during this one.
    void CompleteCardSelectionStage() override;
    void SubscribeToLevelElements() override;
    void UnSubscribeFromLevelElements() override;

    void StartNextWave();
    void StartSpawningEnemies();
    void DoOnWaveSpawnCompleted();

    int CurrentLevel() const { return _currentLevel; }
    float CurrentExperienceValue() const { return _currentExperienceValue; }
    int EnemiesKilled() const { return _enemiesKilled; }
    int EnemiesToKill() const { return _enemiesToKill; }

    // One kill's experience at an experience level, summed in single precision: returns whether
    // a level was gained (at most one per kill), carrying the remainder.
    static bool AddKillExperience(int& level, float& experience);

protected:
    bool CheckSavedRecord(const UnfinishedLevelData& record, std::string& problem) const override;

private:
    int _currentLevel = 1;
    float _currentExperienceValue = 0.0f;
    int _enemiesKilled = 0;
    int _enemiesToKill = 0;
    int _pendingCardPicks = 0;
    engine::ScopedConnection _waveSpawnCompleted;
};

} // namespace varnok
