#include "engine/Component.h"

#include "engine/Object.h"
#include "engine/World.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return _object->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (!_object || !_awoken || !IsAlive() || !_object->ActiveInHierarchy()) return;
    if (enabled && !_enableCalled) {
        _enableCalled = true;
        OnEnable();
    } else if (!enabled && _enableCalled) {
        _enableCalled = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && !_destroyPending && _enabled && _enableCalled && _object && _object->ActiveAndNotDestroyed();
}

std::string Component::TypeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string full = (status == 0 && demangled) ? demangled.get() : mangled;
    auto pos = full.rfind("::");
    return pos == std::string::npos ? full : full.substr(pos + 2);
}

RoutineId Component::StartRoutine(Routine routine) {
    return World::Get().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) { World::Get().Routines().Stop(id); }

void Component::StopAllRoutines() { World::Get().Routines().StopAllOf(this); }

} // namespace engine
