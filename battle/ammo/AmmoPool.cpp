/*
 * Creates the battle's projectiles ahead of time and lends them out, so that shots reuse objects.
 * OnInitialize fills one pool for each configured ammunition type and one for tesla arcs; Get and
 * Return pick the pool by type. The typed pools are static while the tesla pool belongs to the
 * instance, which is why they are cleared separately.
 */
#include "battle/ammo/AmmoPool.h"

#include "data/config/GameConfiguration.h"
#include "data/config/buildings/BuildingConfiguration.h"
#include "engine/Object.h"
#include "engine/Templates.h"

#include <stdexcept>

namespace varnok {

namespace {
const engine::TemplateRegistration registration("AmmoPool", [](engine::Object* parent) {
    engine::Object* object = engine::Object::Create("AmmoPool", parent);
    object->AddComponent<AmmoPool>();
    return object;
});
} // namespace

template <class T>
T* AmmoPool::Make(const std::string& templateName) {
    // Copies are parked far away and inactive under this object, and stay so until a shot places
    // and activates them.
    engine::Object* copy = engine::Templates::Instantiate(templateName, gameObject());
    copy->transform().SetPosition(glm::vec3(9999.0f));
    // No rotation: a zero quaternion would make every pose of the copy undefined.
    copy->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy->SetActive(false);
    return copy->GetComponent<T>();
}

void AmmoPool::OnInitialize() {
    for (const AmmoSpecification& kind : GameConfiguration::Current().BuildingConfiguration().GetAllAmmoSpecifications()) {
        // Copied so that the factory can hold it by value: the pool calls the factory again
        // whenever it runs dry, long after this loop.
        const std::string name = kind.Template;
        const auto type = static_cast<std::size_t>(kind.AmmoType);
        if (type >= _pools.size()) continue; // a type this build does not know
        _pools[type] = std::make_unique<Pool<Ammo>>(_poolSize, [this, name] { return Make<Ammo>(name); });
    }
    const std::string tesla = _teslaAmmoTemplate;
    _teslaAmmoPool = std::make_unique<Pool<TeslaAmmo>>(_poolSize, [this, tesla] { return Make<TeslaAmmo>(tesla); });
}

void AmmoPool::OnShutdown() {
    // The pools' objects go with the battle scene; holding on to them would keep handles to a
    // scene that is gone.
    ClearPools();
    _teslaAmmoPool.reset();
}

Ammo* AmmoPool::Get(AmmoType type) {
    Pool<Ammo>* pool = PoolOf(type);
    // Asking for a type that was never configured is an error, whereas GetTeslaAmmo answers null
    // when its pool is missing.
    if (!pool) throw std::out_of_range("No ammunition pool for " + ToString(type));
    return pool->Get();
}

void AmmoPool::Return(Ammo* ammo) {
    if (!ammo) return;
    Pool<Ammo>* pool = PoolOf(ammo->Type);
    if (!pool) {
        // With the pool gone, as after shutdown, the projectile is only switched off.
        ammo->gameObject()->SetActive(false);
        return;
    }
    pool->Release(ammo);
}

void AmmoPool::ClearPools() {
    for (auto& pool : _pools) pool.reset();
}

void AmmoPool::OnDestroy() {
    // The typed pools are shared, so a surplus AmmoPool being destroyed must leave those of the
    // current instance alone.
    if (Instance() == this || !Instance()) ClearPools();
}

TeslaAmmo* AmmoPool::GetTeslaAmmo() { return _teslaAmmoPool ? _teslaAmmoPool->Get() : nullptr; }

void AmmoPool::ReturnTeslaAmmo(TeslaAmmo* ammo) {
    if (_teslaAmmoPool) {
        _teslaAmmoPool->Release(ammo);
    } else if (ammo) {
        ammo->gameObject()->SetActive(false);
    }
}

} // namespace varnok
