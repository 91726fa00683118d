/*
 * Fills in the references a freshly made tower needs from its model. The parts common to all kinds
 * are connected first, because the later blocks use the head and muzzle found there; then each
 * block tests for one tower class and adds the components, effects and references that class fires
 * with. Parts are found by name, and a name the model lacks leaves an empty reference.
 */
#include "battle/towers/TowerRig.h"

#include "battle/ammo/LaserBeam.h"
#include "battle/effects/ParticleEffectObject.h"
#include "battle/towers/BaseBuildingTower.h"
#include "battle/towers/CatapultTower.h"
#include "battle/towers/DoubleRocketMuzzleBehaviour.h"
#include "battle/towers/DoubleRocketTower.h"
#include "battle/towers/GrenadeLauncher.h"
#include "battle/towers/LaserTower.h"
#include "battle/towers/MachineGunTower.h"
#include "battle/towers/MortarTower.h"
#include "battle/towers/MuzzleBehaviour.h"
#include "battle/towers/MuzzleController.h"
#include "battle/towers/SprayTower.h"
#include "battle/towers/TowerBehaviour.h"
#include "engine/Object.h"
#include "engine/animation/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/ParticleSystem.h"

#include <string>

namespace varnok {

namespace {
// Muzzle1, Muzzle2, ... while the model has them.
template <class F> void ForNumbered(engine::ModelInstance& model, const std::string& prefix, F&& f) {
    // Counting stops at the first gap: with Muzzle1, Muzzle2 and Muzzle4 in the model, only the
    // first two are visited.
    for (int i = 1;; ++i) {
        engine::Object* part = model.Part(prefix + std::to_string(i));
        if (!part) return;
        f(part, i);
    }
}

// Builds the beam in code: a LaserBeam object under the muzzle, with the line and both end flashes
// as its children. The tower receives the finished beam only at the end.
void DressLaser(LaserTower& tower, engine::Object* muzzle) {
    engine::Object* beamObject = engine::Object::Create("LaserBeam", muzzle);
    auto* beam = beamObject->AddComponent<LaserBeam>();
    engine::Object* lineObject = engine::Object::Create("Beam", beamObject);
    auto* line = lineObject->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    // The two points are world positions, so the line does not take on the movement of its parents
    // by itself.
    line->SetUseWorldSpace(true);
    line->SetStartWidth(0.09f);
    line->SetEndWidth(0.05f);
    line->SetStartColor(engine::Color(1.0f, 0.35f, 0.4f, 0.95f));
    line->SetEndColor(engine::Color(1.0f, 0.2f, 0.3f, 0.8f));
    line->material()->SetBlend(engine::Material::BlendMode::Additive);
    line->material()->SetTexturePattern(engine::Material::Pattern::Stripes);
    // The stripes' placement is on the beam's material from the start, so its first burn in a
    // battle adds nothing to it.
    line->material()->SetTextureScale(engine::Material::MainTextureProperty, glm::vec2(1.0f));
    beam->_line.Reset(line);
    beam->_beam.Reset(lineObject);
    beam->_beamStart.Reset(AddParticleEffect(beamObject, "MuzzleFlash")->gameObject());
    beam->_beamEnd.Reset(AddParticleEffect(beamObject, "MuzzleFlash")->gameObject());
    // Hidden last, once the line and both flashes are connected.
    beam->Hide();
    tower._laserParticle.Reset(beam);
}
} // namespace

// Meant to run once per tower: renderers and muzzles are appended to the lists and components are
// added, so a second run would double them. The class tests are independent of each other, not a
// chain, so a tower passes through every block whose class it is or derives from.
void TowerRig::Dress(TowerBehaviour& tower, engine::ModelInstance& model) {
    tower.TurretHead.Reset(model.Part("TurretHead"));
    tower.MuzzleMain.Reset(model.Part("MuzzleMain"));
    for (const auto& renderer : model.Renderers()) tower._buildingRenderers.emplace_back(renderer);
    // Where the laser beam and the sprays are attached. The turret head stands in for a model
    // without a main muzzle.
    engine::Object* muzzle = tower.MuzzleMain.Get() ? tower.MuzzleMain.Get() : tower.TurretHead.Get();

    if (auto* gun = dynamic_cast<MachineGunTower*>(&tower)) gun->_barrel.Reset(model.Part("Barrel"));
    if (auto* gun = dynamic_cast<BaseBuildingTower*>(&tower)) gun->_barrel.Reset(model.Part("Barrel"));
    if (auto* mortar = dynamic_cast<MortarTower*>(&tower)) {
        mortar->_barrel.Reset(model.Part("Barrel"));
        mortar->_decorationAmmoInBarrel.Reset(model.Part("ShellDecoration"));
    }
    if (auto* rockets = dynamic_cast<DoubleRocketTower*>(&tower)) {
        ForNumbered(model, "Muzzle", [&](engine::Object* part, int) {
            auto* tube = part->AddComponent<DoubleRocketMuzzleBehaviour>();
            tube->_muzzle.Reset(part);
            tube->_muzzleFlash.Reset(AddParticleEffect(part, "MuzzleFlash"));
            // Tubes are stored in the order of their numbers, Muzzle1 first.
            rockets->_muzzles.emplace_back(tube);
        });
    }
    if (auto* launcher = dynamic_cast<GrenadeLauncher*>(&tower)) {
        engine::Object* head = tower.TurretHead.Get();
        // Without a turret head the controller goes on the tower's own object, so the launcher
        // gets one either way.
        auto* controller = (head ? head : tower.gameObject())->AddComponent<MuzzleController>();
        ForNumbered(model, "Muzzle", [&](engine::Object* part, int i) {
            auto* barrel = part->AddComponent<MuzzleBehaviour>();
            engine::Object* point = model.Part("ShootPoint" + std::to_string(i));
            // ShootPoint2 belongs to Muzzle2. A muzzle without its own point shoots and flashes
            // from itself.
            barrel->ShootPoint.Reset(point ? point : part);
            barrel->_muzzleFires.emplace_back(AddParticleEffect(point ? point : part, "MuzzleFlash"));
            controller->_muzzleBehaviours.emplace_back(barrel);
        });
        launcher->_muzzleController.Reset(controller);
    }
    if (auto* laser = dynamic_cast<LaserTower*>(&tower)) DressLaser(*laser, muzzle);
    if (auto* spray = dynamic_cast<SprayTower*>(&tower)) {
        // The sprays' cones open along the emitter's up: turned to the aim.
        const bool ice = model.ModelName() == "IceTower";
        // A turn of 90 degrees about x takes up (0, 1, 0) to forward (0, 0, 1). Any model not
        // named IceTower gets the flame.
        spray->_sprayParticle.Reset(AddParticleEffect(muzzle, ice ? "IceSpray" : "FlameSpray", glm::vec3(0.0f), {90, 0, 0}));
    }
    if (auto* catapult = dynamic_cast<CatapultTower*>(&tower)) catapult->Animator.Reset(model.GetComponent<engine::Animator>());
}

} // namespace varnok
