#pragma once

#include "core/utils/RingQueue.h"
#include "battle/effects/PoolableParticle.h"
#include "core/gamesystem/GameSystemBase.h"
#include "engine/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace varnok {

// Plays the battle's one-shot effects from queues filled at start; an empty queue skips the
// effect rather than making a new copy.
class ParticlePoolController : public GameSystemBase<ParticlePoolController> {
public:
    static constexpr int KeyCount = 9;

    // The copies waiting to play. A copy whose template carries another kind's key can make a
    // queue hold more than it was filled with; it grows then.
    class ParticleQueue {
    public:
        void Reserve(int capacity) {
            _items.Clear();
            _items.Reserve(static_cast<std::size_t>(capacity > 0 ? capacity : 0));
        }
        // Skips copies destroyed while they waited.
        bool TryDequeue(PoolableParticle*& particle) {
            engine::Ref<PoolableParticle> ref;
            while (_items.TryDequeue(ref)) {
                if ((particle = ref.Get())) return true;
            }
            particle = nullptr;
            return false;
        }
        void Enqueue(PoolableParticle* particle) { _items.Enqueue(engine::Ref<PoolableParticle>(particle)); }
        int Count() const { return static_cast<int>(_items.Count()); }

    private:
        RingQueue<engine::Ref<PoolableParticle>> _items;
    };

    // Template names, by kind (the queues' templates).
    std::string _buildDropParticles = "Particles/BuildDrop";
    std::string _buildLiftoffParticles = "Particles/BuildLiftoff";
    std::string _enemyBombExplosionParticle = "Particles/EnemyBombExplosion";
    std::string _catapultAmmoExplosionParticle = "Particles/CatapultAmmoExplosion";
    std::string _rocketAmmoExplosionParticle = "Particles/RocketAmmoExplosion";
    std::string _towerUpgradeParticle = "Particles/TowerUpgrade";
    std::string _towerUpgradeWithRewardedParticle = "Particles/TowerUpgradeWithRewarded";
    std::string _grenadeLauncherAmmoExplosionParticle = "Particles/GrenadeLauncherAmmoExplosion";
    std::string _enemyDeathParticle = "Particles/EnemyDeath";

    void PopulateParticlesInPool(ParticleQueue& queue, const std::string& templateName, int capacity);
    void PopulateParticlesInPool(ParticleQueue& queue, const std::vector<std::string>& templateNames, int capacity);
    void SpawnParticleAt(const glm::vec3& position, ParticleQueue& queue);
    // std::invalid_argument carrying the value for a key outside the kinds.
    void ReturnToPool(PoolableParticle* particle);

    void SpawnBuildDropParticleAt(const glm::vec3& p) { SpawnParticleAt(p, QueueOf(PoolableParticleKey::BuildDrop)); }
    void SpawnBuildLiftoffParticleAt(const glm::vec3& p) { SpawnParticleAt(p, QueueOf(PoolableParticleKey::BuildLiftoff)); }
    void SpawnEnemyBombExplosionParticleAt(const glm::vec3& p) {
        SpawnParticleAt(p, QueueOf(PoolableParticleKey::EnemyBombExplosion));
    }
    void SpawnCatapultAmmoExplosionParticleAt(const glm::vec3& p) {
        SpawnParticleAt(p, QueueOf(PoolableParticleKey::CatapultAmmoExplosion));
    }
    void SpawnRocketAmmoExplosionParticleAt(const glm::vec3& p) {
        SpawnParticleAt(p, QueueOf(PoolableParticleKey::RocketAmmoExplosion));
    }
    void SpawnTowerUpgradeParticleAt(const glm::vec3& p) { SpawnParticleAt(p, QueueOf(PoolableParticleKey::TowerUpgrade)); }
    void SpawnTowerUpgradeWithRewardedParticleAt(const glm::vec3& p) {
        SpawnParticleAt(p, QueueOf(PoolableParticleKey::TowerUpgradeWithRewarded));
    }
    void SpawnGrenadeExplosionParticleAt(const glm::vec3& p) {
        SpawnParticleAt(p, QueueOf(PoolableParticleKey::GrenadeLauncherAmmoExplosion));
    }
    void SpawnEnemyDeathParticleAt(const glm::vec3& p) { SpawnParticleAt(p, QueueOf(PoolableParticleKey::EnemyDeath)); }

    ParticleQueue& QueueOf(PoolableParticleKey key) { return _queues[static_cast<int>(key)]; }

protected:
    void OnInitialize() override;
    void OnShutdown() override {}

private:
    std::array<ParticleQueue, KeyCount> _queues;
};

} // namespace varnok
