#include "engine/physics/Collider.h"

#include "engine/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
uint64_t gNextSerial = 1;
}

Collider::Collider() : _serial(gNextSerial++) {}

Collider::~Collider() {
    if (_registered) Physics::Unregister(this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnEnable() {
    if (!_registered) {
        _registered = true;
        Physics::Register(this);
    }
}

void Collider::OnDisable() {
    if (_registered) {
        _registered = false;
        Physics::Unregister(this);
    }
}

void Collider::ShapeChanged() { Physics::MarkDirty(); }

} // namespace engine
