// The nine pooled one-shot effects, each with the Key of the queue it returns to.
#include "battle/effects/PoolableParticle.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/ParticleSystem.h"

#include <string>

namespace varnok {

namespace {
// One name serves three times: "BuildDrop" is registered as the template "Particles/BuildDrop",
// names the object and picks the settings to load. The lambda captures name and key by value,
// since it runs long after this call returns.
void Register(const std::string& name, PoolableParticleKey key) {
    engine::Templates::Register("Particles/" + name, [name, key](engine::Object* parent) {
        engine::Object* o = engine::Object::Create(name, parent);
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        engine::ParticleSettings settings = *engine::ParticleSettings::Load(name);
        // Changed on a local copy of the loaded settings. The effect must wait for EnableAndPlay
        // rather than start when its object wakes.
        settings.playOnAwake = false;
        ps->SetSettings(settings);
        // Key defaults to BuildDrop, so a copy left without this would pass for that effect.
        o->AddComponent<PoolableParticle>()->Key = key;
        return o;
    });
}

// The constructor runs while the program's statics are set up.
struct Registration {
    Registration() {
        Register("BuildDrop", PoolableParticleKey::BuildDrop);
        Register("BuildLiftoff", PoolableParticleKey::BuildLiftoff);
        Register("EnemyBombExplosion", PoolableParticleKey::EnemyBombExplosion);
        Register("CatapultAmmoExplosion", PoolableParticleKey::CatapultAmmoExplosion);
        Register("RocketAmmoExplosion", PoolableParticleKey::RocketAmmoExplosion);
        Register("TowerUpgrade", PoolableParticleKey::TowerUpgrade);
        Register("TowerUpgradeWithRewarded", PoolableParticleKey::TowerUpgradeWithRewarded);
        Register("GrenadeLauncherAmmoExplosion", PoolableParticleKey::GrenadeLauncherAmmoExplosion);
        Register("EnemyDeath", PoolableParticleKey::EnemyDeath);
    }
} registration;
} // namespace

} // namespace varnok
