/*
 * Stretches an arc effect between two points, plays it and gives the object back to the pool when
 * the effect has run out.
 */
#include "battle/ammo/TeslaAmmo.h"

#include "battle/ammo/AmmoPool.h"
#include "core/utils/VeryAdvancedMath.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace varnok {

void TeslaAmmo::Awake() { _effect.Find(gameObject()); }

void TeslaAmmo::Fire(const glm::vec3& from, engine::Transform& target) {
    const glm::vec3 to = target.Position();
    const glm::vec3 back = -Vector3Utils::LookDirectionXZ(from, to);
    engine::Transform& t = transform();
    // A near-zero direction is skipped, leaving the former rotation.
    if (glm::dot(back, back) > 0.5f) t.SetForward(back);
    t.SetPosition(from);
    // With the default multiplier, a strike 4 units away gives a scale of (1.4, 1.4, 4).
    t.SetLocalScale(_constantParticleScaleMultiplier * glm::distance(from, to));
    gameObject()->SetActive(true);
    _effect.Play();
}

void TeslaAmmo::Update() {
    if (!_effect.Advance(engine::Time::DeltaTime())) return;
    if (AmmoPool* pool = AmmoPool::Instance()) {
        pool->ReturnTeslaAmmo(this);
    } else {
        gameObject()->SetActive(false);
    }
}

} // namespace varnok
