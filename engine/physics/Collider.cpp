#include "engine/physics/Collider.h"

#include "engine/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
uint64_t gNextSerial = 1;
}

Collider::Collider() : _serial(gNextSerial++) {}

Collider::~Collider() { Physics::Unregister(this); }

Rigidbody* Collider::AttachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnEnable() { Physics::Register(this); }

void Collider::OnDisable() { Physics::Unregister(this); }

void Collider::ShapeChanged() { Physics::ColliderChanged(this); }

} // namespace engine
