/*
 * Looks up parts of the gate's model by name and hands them to the spawner, whose drop, collapse
 * and particle steps work through these references. A missing part is skipped or replaced by
 * another, down to leaving a reference empty.
 */
#include "battle/enemies/EnemyGateRig.h"

#include "battle/effects/ParticleEffectObject.h"
#include "battle/enemies/EnemySpawner.h"
#include "engine/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/ParticleSystem.h"

namespace varnok {

void EnemyGateRig::Dress(EnemySpawner& spawner, engine::ModelInstance& model) {
    spawner._mainBody.Reset(model.Part("MainBody"));
    for (const char* name : {"StoneL", "StoneR", "Lintel", "Keystone", "Step"}) {
        engine::Object* stone = model.Part(name);
        if (!stone) continue;
        auto* body = stone->AddComponent<engine::Rigidbody>();
        // Physics leaves the stones in place until Collapse makes them dynamic.
        body->SetIsKinematic(true);
        spawner._portalStones.emplace_back(body);
    }
    engine::Object* portal = model.Part("PortalPivot");
    // Without a pivot the swirl goes on the main body.
    if (!portal) portal = spawner._mainBody.Get();
    if (portal) spawner._portalParticle.Reset(AddParticleEffect(portal, "PortalSwirl"));
    engine::Object* release = model.Part("SpawnPoint");
    if (!release) release = portal;
    if (release) spawner._enemySpawnParticle.Reset(AddParticleEffect(release, "EnemySpawn"));
}

} // namespace varnok
