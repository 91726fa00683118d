// The projectile and tesla-arc templates: which Ammo class each ammunition type carries, its
// model, trigger, trail and flight numbers.
#include "battle/ammo/AmmoPool.h"
#include "battle/ammo/CatapultAmmo.h"
#include "battle/ammo/GrenadeAmmo.h"
#include "battle/ammo/RocketAmmo.h"
#include "battle/ammo/TeslaAmmo.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <functional>

namespace varnok {

namespace {
// Builds what all projectiles share and leaves the rest to setUp, which runs last and so finds the
// component, its type and its trail in place. The model's name also names the object. The radius
// is that of the contact sphere, not of the blast, which Fire receives with each shot.
template <class T>
engine::Object* Projectile(engine::Object* parent, const std::string& model, AmmoType type, float radius,
                           const engine::Color& trail, const std::function<void(T&)>& setUp) {
    engine::Object* o = engine::Object::Create(model, parent);
    o->SetLayer(engine::LayerMask::NameToLayer("Ammo"));
    engine::ModelLibrary::Instantiate(model, o);
    auto* collider = o->AddComponent<engine::SphereCollider>();
    collider->SetRadius(radius);
    // Damage hangs on Ammo::OnTriggerEnter, so the sphere has to be a trigger.
    collider->SetIsTrigger(true);
    auto* trailRenderer = o->AddComponent<engine::TrailRenderer>();
    trailRenderer->StartColor = trail;
    // Same colour with alpha 0: the tail fades out without changing hue, for example from 0.6 to 0
    // for the shells.
    trailRenderer->EndColor = engine::Color(trail.r, trail.g, trail.b, 0.0f);
    T* ammo = o->AddComponent<T>();
    // AmmoPool::Return chooses the pool by this value. A wrong type would put the projectile in
    // another type's queue, to be handed out there as the wrong kind.
    ammo->Type = type;
    // Fire and Explode clear the trail through this reference.
    ammo->Trail.Reset(trailRenderer);
    setUp(*ammo);
    return o;
}

// Shared by the catapult and the mortar, which differ only in model and type.
engine::Object* Catapult(engine::Object* parent, const std::string& model, AmmoType type) {
    return Projectile<CatapultAmmo>(parent, model, type, 0.18f, engine::Color(0.9f, 0.85f, 0.7f, 0.6f),
                                    [](CatapultAmmo& a) {
                                        auto* body = a.gameObject()->AddComponent<engine::Rigidbody>();
                                        // BallisticVelocity reckons with gravity alone; drag would
                                        // make the shell fall short of its target.
                                        body->SetDrag(0.0f);
                                        // Without this reference CatapultAmmo never sets a launch
                                        // velocity, and the shell would wait where it is until its
                                        // timer runs out.
                                        a._rigidbody.Reset(body);
                                    });
}

// The pool finds a template by the name the configuration gives for the type, so a name changed
// here must change there too.
const engine::TemplateRegistration catapult("Ammo/CatapultAmmo", [](engine::Object* p) {
    return Catapult(p, "CatapultAmmo", AmmoType::CatapultAmmo);
});
const engine::TemplateRegistration mortar("Ammo/MortarAmmo", [](engine::Object* p) {
    return Catapult(p, "MortarAmmo", AmmoType::MortarAmmo);
});
const engine::TemplateRegistration rocket("Ammo/RocketAmmo", [](engine::Object* p) {
    return Projectile<RocketAmmo>(p, "RocketAmmo", AmmoType::RocketAmmo, 0.15f, engine::Color(1.0f, 0.7f, 0.3f, 0.8f),
                                  [](RocketAmmo& a) {
                                      a._speed = 7.0f;
                                      a._turnSpeed = 5.0f;
                                  });
});
// The same class as the rocket, told apart by its numbers: twice the _speed (14 against 7), four
// times the _turnSpeed (20 against 5) and a smaller contact sphere.
const engine::TemplateRegistration bullet("Ammo/MachineGunAmmo", [](engine::Object* p) {
    return Projectile<RocketAmmo>(p, "MachineGunAmmo", AmmoType::MachineGunAmmo, 0.12f,
                                  engine::Color(1.0f, 0.95f, 0.6f, 0.7f), [](RocketAmmo& a) {
                                      a._speed = 14.0f;
                                      a._turnSpeed = 20.0f;
                                  });
});
const engine::TemplateRegistration grenade("Ammo/GrenadeAmmo", [](engine::Object* p) {
    return Projectile<GrenadeAmmo>(p, "GrenadeAmmo", AmmoType::GrenadeAmmo, 0.15f, engine::Color(0.6f, 0.9f, 0.4f, 0.7f),
                                   [](GrenadeAmmo& a) {
                                       a._speed = 6.0f;
                                       a._turnSpeed = 6.0f;
                                   });
});
// Built without Projectile, as the arc gets no model, collider or trail here, just a particle
// system beside its TeslaAmmo. The name must match AmmoPool's _teslaAmmoTemplate, which is how the
// tesla pool finds it.
const engine::TemplateRegistration teslaArc("Ammo/TeslaArc", [](engine::Object* p) {
    engine::Object* o = engine::Object::Create("TeslaArc", p);
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->SetSettings(*engine::ParticleSettings::Load("TeslaArc"));
    o->AddComponent<TeslaAmmo>();
    return o;
});
} // namespace

} // namespace varnok
