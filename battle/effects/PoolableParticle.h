#pragma once

#include "battle/effects/EffectLifetime.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>

namespace varnok {

enum class PoolableParticleKey {
    BuildDrop = 0,
    BuildLiftoff = 1,
    EnemyBombExplosion = 2,
    CatapultAmmoExplosion = 3,
    RocketAmmoExplosion = 4,
    TowerUpgrade = 5,
    GrenadeLauncherAmmoExplosion = 6,
    EnemyDeath = 7,
    TowerUpgradeWithRewarded = 8,
};

// One copy of a pooled one-shot effect: plays where it is asked to and goes back to the queue
// of its Key when its effect's duration has passed.
class PoolableParticle : public engine::Component {
public:
    PoolableParticleKey Key = PoolableParticleKey::BuildDrop;

    void EnableAndPlay(const glm::vec3& position);
    float Duration() const { return _effect.Duration; }
    void Update() override;

protected:
    void Awake() override;

private:
    EffectLifetime _effect;
};

} // namespace varnok
