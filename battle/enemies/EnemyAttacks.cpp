/*
 * Does the shared work behind the enemy class templates: draws side offsets, launches projectiles
 * and plays a bomb's sound and particles. It keeps no state; the level and the controllers are
 * looked up at each call.
 */
#include "battle/enemies/EnemyAttacks.h"

#include "battle/combat/CombatLinks.h"
#include "battle/effects/ParticlePoolController.h"
#include "battle/enemies/EnemyProjectile.h"
#include "core/sound/SoundController.h"
#include "engine/Templates.h"

namespace varnok::EnemyAttacks {

float DrawSide(float range) { return engine::RandomSource::Shared().Range(-range, range); }

void Throw(const std::string& projectileTemplate, const std::vector<engine::Ref<engine::Object>>& throwPoints,
           float damage) {
    engine::Object* level = CombatLinks::Current().LevelObject();
    for (const auto& point : throwPoints) {
        engine::Object* from = point.Get();
        // A throw point whose object is gone launches nothing: three points with one gone and a
        // damage of 10 give two projectiles of 10 each.
        if (!from) continue;
        engine::Object* o = engine::Templates::Instantiate(projectileTemplate, level);
        o->transform().SetPosition(from->transform().Position());
        if (auto* projectile = o->GetComponent<EnemyProjectile>()) projectile->Initialize(damage);
    }
}

void PlayBombEffects(BombSound sound, const glm::vec3& position) {
    if (SoundController* s = SoundController::Instance()) {
        if (sound == BombSound::Poison) {
            s->PlayEnemyPoisonBombSound();
        } else {
            s->PlayEnemyBombExplosionSound();
        }
    }
    // Both bomb sounds come with the same particles, which appear even when there is no sound
    // controller.
    if (ParticlePoolController* particles = ParticlePoolController::Instance()) {
        particles->SpawnEnemyBombExplosionParticleAt(position);
    }
}

} // namespace varnok::EnemyAttacks
