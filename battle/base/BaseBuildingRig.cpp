/*
 * Builds the parts that the base behaviour drives and stores a reference to each in its fields. It
 * has to run before the base's Initialize, which starts the gun, records the turret's position and
 * fills the bar and label through those references.
 */
#include "battle/base/BaseBuildingRig.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/effects/ParticleEffectObject.h"
#include "battle/towers/BaseBuildingTower.h"
#include "battle/towers/TowerRig.h"
#include "data/ids/BuildingId.h"
#include "engine/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldBar.h"

namespace varnok {

void BaseBuildingRig::Dress(BaseBuildingBehaviour& base, engine::ModelInstance& model) {
    engine::Object* root = base.gameObject();
    // A model without this part leaves the tower and turret references empty, which the behaviour
    // tests for before it uses them.
    if (engine::Object* gun = model.Part("Gun")) {
        auto* tower = gun->AddComponent<BaseBuildingTower>();
        tower->BuildingId = BuildingId::BaseBuildingTower;
        if (auto* gunModel = gun->GetComponent<engine::ModelInstance>()) TowerRig::Dress(*tower, *gunModel);
        base._baseTower.Reset(tower);
        auto* body = gun->AddComponent<engine::Rigidbody>();
        // Kinematic keeps the gun in place until Explode hands it over to the physics.
        body->SetIsKinematic(true);
        base._turretRb.Reset(body);
    }

    engine::Object* blast = AddParticleEffect(root, "BaseExplosion", {0.0f, 0.8f, 0.0f})->gameObject();
    // The blast waits inactive; Explode turns it on and Revive turns it off again.
    blast->SetActive(false);
    base._explosionParticle.Reset(blast);
    for (const glm::vec3& at : {glm::vec3(-0.5f, 1.2f, -0.5f), glm::vec3(0.45f, 1.0f, 0.5f), glm::vec3(0.1f, 0.9f, 0.0f)})
        base._fireParticles.emplace_back(AddParticleEffect(root, "BaseFire", at));

    engine::Object* barObject = engine::Object::Create("HealthBar", root);
    barObject->transform().SetLocalPosition({0.0f, 1.3f, 0.0f});
    auto* bar = barObject->AddComponent<engine::WorldBar>();
    bar->Size = {120.0f, 14.0f};
    bar->Fill = engine::Color(0.3f, 0.85f, 0.35f, 1.0f);
    base._baseBuildingHpIndicator.Reset(bar);
    engine::Object* labelObject = engine::Object::Create("HealthText", root);
    labelObject->transform().SetLocalPosition({0.0f, 1.3f, 0.0f});
    auto* label = labelObject->AddComponent<engine::WorldBar>();
    // The label is a second WorldBar at the same point with its bar hidden, because the behaviour
    // sends the ratio to one and the text to the other.
    label->SetShowBar(false);
    label->LabelSize = 16.0f;
    label->ScreenOffset = {0.0f, -2.0f};
    base._baseBuildingHpText.Reset(label);
}

} // namespace varnok
