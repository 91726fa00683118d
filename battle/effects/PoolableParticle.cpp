/*
 * Runs the cycle of one pooled effect: Awake finds the effect, EnableAndPlay places and starts it,
 * and Update advances it until it has run out.
 */
#include "battle/effects/PoolableParticle.h"

#include "battle/effects/ParticlePoolController.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace varnok {

void PoolableParticle::Awake() { _effect.Find(gameObject()); }

void PoolableParticle::EnableAndPlay(const glm::vec3& position) {
    transform().SetPosition(position);
    gameObject()->SetActive(true);
    _effect.Play();
}

void PoolableParticle::Update() {
    if (!_effect.Advance(engine::Time::DeltaTime())) return;
    if (ParticlePoolController* pools = ParticlePoolController::Instance()) {
        pools->ReturnToPool(this);
    } else {
        // Without a pool controller the object is switched off, not destroyed.
        gameObject()->SetActive(false);
    }
}

} // namespace varnok
