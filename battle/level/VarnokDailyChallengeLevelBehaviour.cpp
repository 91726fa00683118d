/*
 * Runs a level whose waves overlap: as soon as one wave has finished spawning, the next is saved
 * and started, whether or not its enemies are dead. Initialize adds up the enemies of the waves
 * still to come, and the level is won when the count of kill reports reaches that total. Kills
 * also feed experience, and a gained level opens a card pick or, if one is already open, queues it
 * for CompleteCardSelectionStage. Spawning goes on during the picks.
 */
#include "battle/level/VarnokDailyChallengeLevelBehaviour.h"

#include "progression/dailychallenge/DailyChallengeController.h"
#include "data/config/GameConfiguration.h"
#include "services/analytics/TvkAnalyticsController.h"

namespace varnok {

namespace {
// Of the selected challenge only its name and tier are used; the waves are the configuration's.
DailyChallengeData SelectedChallenge() {
    // Without the controller, a default challenge is used, taking its tier from the configured
    // world if there is one.
    if (DailyChallengeController* daily = DailyChallengeController::Instance()) return daily->SelectedChallenge();
    DailyChallengeData challenge;
    if (const WorldSpecification* world = GameConfiguration::Current().LevelConfiguration().FindWorld(DailyChallengeData::DailyChallengeName)) {
        challenge.EnemySpawnTier = world->EnemySpawnTier;
    }
    return challenge;
}
} // namespace

std::string VarnokDailyChallengeLevelBehaviour::LevelName() const { return SelectedChallenge().ChallengeName(); }

// The counterpart of the campaign's check: the flag written by OnSaving keeps each kind of level
// from resuming the other's record.
bool VarnokDailyChallengeLevelBehaviour::CheckSavedRecord(const UnfinishedLevelData& record, std::string& problem) const {
    if (!VarnokLevelBehaviour::CheckSavedRecord(record, problem)) return false;
    if (!record.IsDailyChallenge) {
        problem = "it is a campaign level's record";
        return false;
    }
    return true;
}

// The base call comes first because it may restore CurrentWaveIndex. In a challenge of 5 waves
// resumed at index 2, only the enemies of waves 3 to 5 are counted, matching a kill count that
// starts again at 0.
void VarnokDailyChallengeLevelBehaviour::Initialize() {
    VarnokLevelBehaviour::Initialize();
    const auto& waves = GameConfiguration::Current().LevelConfiguration().GetWorldSpecification(LevelName()).WaveSpecifications;
    // A negative index would turn into a huge unsigned value, hence the lower bound of 0.
    for (std::size_t i = static_cast<std::size_t>(std::max(CurrentWaveIndex, 0)); i < waves.size(); ++i) {
        for (const WaveSpawnElement& element : waves[i].SpawnOrder) _enemiesToKill += element.SpawnCount;
    }
}

void VarnokDailyChallengeLevelBehaviour::StartLevel() {
    VarnokLevelBehaviour::StartLevel();
    // Enemies start to spawn before the first card pick opens below, so kills can already arrive
    // while the player is choosing.
    StartNextWave();
    LevelStatsContainer()->StartListening();
    ExperienceUpdated.Raise(0.0f, 1);
    SwitchToCardSelectionStage();
    if (TvkAnalyticsController* analytics = TvkAnalyticsController::Instance()) {
        analytics->SendProgressionEvent({LevelName()}, TvkAnalyticsProgressionEventType::Start);
    }
}

void VarnokDailyChallengeLevelBehaviour::StartNextWave() {
    const WaveSpecification& wave = GameConfiguration::Current().LevelConfiguration().GetSpecificationOfWave(LevelName(), CurrentWaveNumber());
    if (EnemySpawner* spawner = Spawner()) spawner->SetEnemyData(wave);
    StartSpawningEnemies();
}

void VarnokDailyChallengeLevelBehaviour::StartSpawningEnemies() {
    if (EnemySpawner* spawner = Spawner()) spawner->StartSpawning(SelectedChallenge().EnemySpawnTier);
    SetWaveGoingOn(true);
}

// Called from the spawner's own event when a wave is fully spawned, so the spawner receives its
// next wave while still raising it.
void VarnokDailyChallengeLevelBehaviour::DoOnWaveSpawnCompleted() {
    if (IsCompleted()) return;
    ++CurrentWaveIndex;
    // With 5 waves, the index going from 3 to 4 gives 5 >= 5 and starts the last wave. Going from
    // 4 to 5 gives 5 >= 6, and only the remaining kills are left to decide the level.
    if (GameConfiguration::Current().LevelConfiguration().GetWaveCountOf(LevelName()) >= CurrentWaveIndex + 1) {
        Save();
        StartNextWave();
    }
}

void VarnokDailyChallengeLevelBehaviour::CompleteCardSelectionStage() {
    // Leaves the card stage even if another pick is waiting, so listeners see each pick as a stage
    // of its own.
    SwitchToBattleStage();
    if (_pendingCardPicks > 0 && !IsCompleted()) {
        --_pendingCardPicks;
        SwitchToCardSelectionStage();
    }
}

bool VarnokDailyChallengeLevelBehaviour::AddKillExperience(int& level, float& experience) {
    // A kill gives 20 divided by the level: 20 at level 1, so 5 kills fill it, and 10 at level 2,
    // so 10 kills do. The level must be at least 1, and no kill can bring more than 20, so one
    // subtraction is enough.
    experience += (1.0f / static_cast<float>(level)) * 20.0f;
    if (experience >= _maxExperienceValue) {
        ++level;
        experience -= _maxExperienceValue;
        return true;
    }
    return false;
}

// Each call counts as one kill; the spawner's progress values are ignored, since they do not span
// all waves.
void VarnokDailyChallengeLevelBehaviour::OnEnemyKillProgressUpdated(float, bool) {
    if (IsCompleted()) return;
    ++_enemiesKilled;
    if (AddKillExperience(_currentLevel, _currentExperienceValue)) {
        // A level gained while the player still chooses (a row open, or its tower not yet put
        // down) waits for that choice: each level brings its own pick, and no row opens over a
        // tower at hand.
        if (InCardSelectionStage()) ++_pendingCardPicks;
        else SwitchToCardSelectionStage();
    }
    ExperienceUpdated.Raise(_currentExperienceValue / _maxExperienceValue, _currentLevel);
    if (_enemiesKilled == _enemiesToKill) {
        if (TvkAnalyticsController* analytics = TvkAnalyticsController::Instance()) {
            analytics->SendProgressionEvent({LevelName()}, TvkAnalyticsProgressionEventType::Complete);
        }
        CompleteLevel(true);
    }
}

void VarnokDailyChallengeLevelBehaviour::SubscribeToLevelElements() {
    VarnokLevelBehaviour::SubscribeToLevelElements();
    if (EnemySpawner* spawner = Spawner()) {
        _waveSpawnCompleted = spawner->WaveSpawnCompleted.Subscribe([this] { DoOnWaveSpawnCompleted(); });
    }
}

void VarnokDailyChallengeLevelBehaviour::UnSubscribeFromLevelElements() {
    VarnokLevelBehaviour::UnSubscribeFromLevelElements();
    _waveSpawnCompleted.Disconnect();
}

} // namespace varnok
