#pragma once

#include "data/config/levels/EnemySpawnTier.h"
#include "data/config/levels/WaveSpecification.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/spline/SplinePath.h"

#include <deque>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {
class ParticleSystem;
class Rigidbody;
class Sequence;
} // namespace engine

namespace varnok {

class EnemyBaseBehaviour;

// The wave portal: queues the wave's enemies from their pools, releases one per interval of the
// level's spawn tier, counts their deaths and reports the kill progress. In the campaign it is a
// gate that drops onto the path's open end, joins its own path to the path to the base, flies
// away after a cleared wave and collapses after the last; in the daily challenge it stays put
// and enemies appear around the base.
class EnemySpawner : public engine::Component {
public:
    enum class SpawnMode { SpawnForCampaignLevel = 1, SpawnForDailyChallenge = 2 };

    static constexpr float DropHeight = 10.0f;
    static constexpr float DailyChallengeSpawnDistance = 7.0f;

    // After every enemy death: the share of the wave killed, and whether that is all of it.
    engine::Event<float, bool> EnemyKillProgressUpdated;
    engine::Event<> FlyBackCompleted;
    engine::Event<> Collapsed;
    // Every StopSpawning.
    engine::Event<> WaveSpawnCompleted;

    // Set by the level template.
    engine::Ref<engine::ParticleSystem> _portalParticle;
    engine::Ref<engine::ParticleSystem> _enemySpawnParticle;
    std::vector<engine::Ref<engine::Rigidbody>> _portalStones;
    engine::Ref<engine::Object> _spawnPoint;
    engine::Ref<engine::Object> _mainBody;
    engine::Ref<engine::SplinePath> _selfPath;

    // The interval between two releases; any tier outside the table gives 0.3 s.
    static float SpawnIntervalOf(EnemySpawnTier tier);

    void Initialize(SpawnMode mode);
    // Queues the wave's enemies behind whatever still waits. An enemy id without a pool is
    // logged and left out.
    void SetEnemyData(const WaveSpecification& wave);
    void PlaceAtAndStartSpawning(const glm::vec3& position, const glm::vec3& forward, EnemySpawnTier tier);
    void StartSpawning(EnemySpawnTier tier);
    void ChangeSpawnTier(EnemySpawnTier tier) { _enemySpawnInterval = SpawnIntervalOf(tier); }
    void StopSpawning();
    void FlyAway();
    void Collapse();
    void KillAllAliveEnemies();
    void ResetPathToDefault();

    SpawnMode Mode() const { return _spawnMode; }
    int QueuedEnemies() const { return static_cast<int>(_spawnOrders.size()); }
    int EnemiesToSpawn() const { return _numberOfEnemiesToSpawn; }
    int DiedEnemies() const { return _diedEnemies; }
    float SpawnInterval() const { return _enemySpawnInterval; }
    bool Spawning() const { return _spawning; }
    const std::vector<engine::Ref<EnemyBaseBehaviour>>& SpawnedEnemies() const { return _spawnedEnemies; }

    void Update() override;

protected:
    void OnDestroy() override;

private:
    void ReleaseStep();
    void RecalculatePath();
    void OnAnEnemyDied(EnemyBaseBehaviour* enemy);
    // A running drop or lift ends where it is.
    void KillDropLiftSequence();
    std::shared_ptr<engine::Sequence> NewDropLiftSequence();
    void PlayParticle(engine::ParticleSystem* particle);
    void StopParticle(engine::ParticleSystem* particle);

    std::deque<engine::Ref<EnemyBaseBehaviour>> _spawnOrders;
    std::vector<engine::Ref<EnemyBaseBehaviour>> _spawnedEnemies;
    // The same enemies by address, side by side with the list: a death finds its enemy among
    // hundreds released by reading one short array instead of every enemy's handle.
    std::vector<const EnemyBaseBehaviour*> _spawnedAddresses;
    float _enemySpawnInterval = 0.3f;
    int _diedEnemies = 0;
    int _numberOfEnemiesToSpawn = 0;
    std::vector<engine::SplineWaypoint> _defaultWaypoints;
    SpawnMode _spawnMode = SpawnMode::SpawnForCampaignLevel;

    // The spawn routine, run by hand in Update so that it allocates nothing: it starts in the
    // frame of StartSpawning and counts down from the next frame on.
    bool _spawning = false;
    int64_t _spawnStartFrame = -1;
    float _remaining = 0.0f;

    std::shared_ptr<engine::Sequence> _dropLiftSequence;
    std::shared_ptr<engine::Sequence> _collapseSequence;
    std::shared_ptr<engine::Sequence> _shakeSequence;
    engine::ScopedConnection _diedConnection;
};

} // namespace varnok
