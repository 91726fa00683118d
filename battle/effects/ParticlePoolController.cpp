/*
 * Creates inactive effect copies at start and lends them out one at a time. SpawnParticleAt takes
 * a copy off its queue and plays it, and ReturnToPool switches it off and queues it again. A copy
 * is in no queue while it plays, so it has to be returned before it can be used again.
 */
#include "battle/effects/ParticlePoolController.h"

#include "core/utils/CollectionExtensions.h"
#include "engine/Object.h"
#include "engine/Templates.h"

#include <stdexcept>
#include <string>

namespace varnok {

namespace {
const engine::TemplateRegistration registration("ParticlePoolController", [](engine::Object* parent) {
    engine::Object* object = engine::Object::Create("ParticlePoolController", parent);
    object->AddComponent<ParticlePoolController>();
    return object;
});
} // namespace

// Each number is how many effects of that kind can play at once: with 8 enemy deaths playing, a
// ninth is skipped until a copy returns.
void ParticlePoolController::OnInitialize() {
    PopulateParticlesInPool(QueueOf(PoolableParticleKey::BuildDrop), _buildDropParticles, 1);
    PopulateParticlesInPool(QueueOf(PoolableParticleKey::BuildLiftoff), _buildLiftoffParticles, 1);
    PopulateParticlesInPool(QueueOf(PoolableParticleKey::EnemyBombExplosion), _enemyBombExplosionParticle, 4);
    PopulateParticlesInPool(QueueOf(PoolableParticleKey::CatapultAmmoExplosion), _catapultAmmoExplosionParticle, 8);
    PopulateParticlesInPool(QueueOf(PoolableParticleKey::RocketAmmoExplosion), _rocketAmmoExplosionParticle, 8);
    PopulateParticlesInPool(QueueOf(PoolableParticleKey::TowerUpgrade), _towerUpgradeParticle, 32);
    PopulateParticlesInPool(QueueOf(PoolableParticleKey::TowerUpgradeWithRewarded), _towerUpgradeWithRewardedParticle, 1);
    PopulateParticlesInPool(QueueOf(PoolableParticleKey::GrenadeLauncherAmmoExplosion),
                            _grenadeLauncherAmmoExplosionParticle, 16);
    PopulateParticlesInPool(QueueOf(PoolableParticleKey::EnemyDeath), _enemyDeathParticle, 8);
}

void ParticlePoolController::PopulateParticlesInPool(ParticleQueue& queue, const std::string& templateName,
                                                     int capacity) {
    // Reserve also empties the queue, so filling it a second time replaces the waiting entries
    // instead of adding to them.
    queue.Reserve(capacity);
    for (int i = 0; i < capacity; ++i) {
        engine::Object* copy = engine::Templates::Instantiate(templateName, gameObject());
        copy->transform().SetLocalPosition(glm::vec3(0.0f));
        copy->SetActive(false);
        queue.Enqueue(copy->GetComponent<PoolableParticle>());
    }
}

// The template is picked at random for each copy while filling, so the mix is settled here and
// spawning just takes the next in line.
void ParticlePoolController::PopulateParticlesInPool(ParticleQueue& queue, const std::vector<std::string>& templateNames,
                                                     int capacity) {
    queue.Reserve(capacity);
    // Leaves before a random element is asked of an empty list; the queue stays empty and its
    // effect is skipped.
    if (templateNames.empty()) return;
    for (int i = 0; i < capacity; ++i) {
        engine::Object* copy = engine::Templates::Instantiate(CollectionExtensions::GetRandomElement(templateNames), gameObject());
        copy->transform().SetLocalPosition(glm::vec3(0.0f));
        // The identity rotation, w first, replaces the rotation the copy was created with.
        copy->transform().SetRotation(glm::quat(1, 0, 0, 0));
        copy->SetActive(false);
        queue.Enqueue(copy->GetComponent<PoolableParticle>());
    }
}

void ParticlePoolController::SpawnParticleAt(const glm::vec3& position, ParticleQueue& queue) {
    PoolableParticle* particle = nullptr;
    // With no copy left nothing is played, and the caller is not told.
    if (queue.TryDequeue(particle)) particle->EnableAndPlay(position);
}

void ParticlePoolController::ReturnToPool(PoolableParticle* particle) {
    const int key = static_cast<int>(particle->Key);
    // Valid keys run from 0 to 8. The check comes before any change, so a particle with a bad key
    // is neither switched off nor queued when this throws.
    if (key < 0 || key >= KeyCount) {
        throw std::invalid_argument("Unknown PoolableParticleKey: " + std::to_string(key));
    }
    particle->gameObject()->SetActive(false);
    // The particle's own key picks the queue, not the one it was taken from, so a template's key
    // has to match the queue it fills.
    _queues[static_cast<std::size_t>(key)].Enqueue(particle);
}

} // namespace varnok
