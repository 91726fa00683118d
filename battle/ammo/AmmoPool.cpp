#include "battle/ammo/AmmoPool.h"

#include "data/config/GameConfiguration.h"
#include "data/config/buildings/BuildingConfiguration.h"
#include "engine/Object.h"
#include "engine/Templates.h"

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
    engine::Object* copy = engine::Templates::Instantiate(templateName, gameObject());
    copy->transform().SetPosition(glm::vec3(9999.0f));
    // No rotation: a zero quaternion would make every pose of the copy undefined.
    copy->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy->SetActive(false);
    return copy->GetComponent<T>();
}

void AmmoPool::OnInitialize() {
    for (const AmmoSpecification& spec : GameConfiguration::Current().BuildingConfiguration().GetAllAmmoSpecifications()) {
        const std::string name = spec.Template;
        _pools[spec.AmmoType] = std::make_unique<Pool<Ammo>>(_poolSize, [this, name] { return Make<Ammo>(name); });
    }
    const std::string tesla = _teslaAmmoTemplate;
    _teslaAmmoPool = std::make_unique<Pool<TeslaAmmo>>(_poolSize, [this, tesla] { return Make<TeslaAmmo>(tesla); });
}

void AmmoPool::OnShutdown() {
    // The pools' objects go with the battle scene; holding on to them would keep handles to a
    // scene that is gone.
    _pools.clear();
    _teslaAmmoPool.reset();
}

Ammo* AmmoPool::Get(AmmoType type) { return _pools.at(type)->Get(); }

void AmmoPool::Return(Ammo* ammo) {
    if (!ammo) return;
    auto it = _pools.find(ammo->Type);
    if (it == _pools.end()) {
        ammo->gameObject()->SetActive(false);
        return;
    }
    it->second->Release(ammo);
}

void AmmoPool::OnDestroy() {
    if (Instance() == this || !Instance()) _pools.clear();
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
